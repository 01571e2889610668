#pragma once

// Reading a scanned code: the weight barcodes of label scales carry a product code and a
// weight; every other code is a product code as it stands.

#include <QString>
#include <QStringList>

namespace kavsar::counter {

struct ScaleBarcodeParseResult {
    bool isScale = false;
    QString code;
    double quantity = 1.0;  // kilograms for a weight barcode

    bool operator==(const ScaleBarcodeParseResult&) const = default;
};

// `prefixes` are digits only, longest first. A code of 13 digits and nothing else (blanks
// around it aside) that starts with one of them (shorter than 7) is a weight barcode: the product code runs from the prefix's end to
// position 7, the weight in grams is at positions 7 to 11.
ScaleBarcodeParseResult parseScaleBarcode(const QString& text, const QStringList& prefixes);

// The prefixes of a branch's scales: digits only, without empty ones or repeats, longest
// first.
QStringList normalizeScalePrefixes(const QStringList& rawPrefixes);

// The digits of a text without leading zeros (at least one digit stays); a text without
// digits gives itself trimmed.
QString withoutLeadingZeros(const QString& text);

// Whether one barcode of a product is the searched code: equal when trimmed, or, for a
// weight barcode, the same digits once leading zeros are dropped.
bool barcodeMatches(const QString& productBarcode, const QString& code, bool isScale);

}  // namespace kavsar::counter
