#include "features/counter/bloc/scale_barcode.h"

#include <QLoggingCategory>

#include <algorithm>

namespace kavsar::counter {

namespace {

Q_LOGGING_CATEGORY(lcScan, "kavsar.trade.scan")

bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString digitsOf(const QString& text) {
    // A scanner sends digits only: share the text instead of building a copy.
    if (allDigits(text))
        return text;
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// The digits [from, to) as a number; the caller guarantees they are ASCII digits.
int digitValue(const QString& digits, qsizetype from, qsizetype to) {
    int value = 0;
    for (qsizetype i = from; i < to; ++i)
        value = value * 10 + (digits[i].unicode() - u'0');
    return value;
}

}  // namespace

ScaleBarcodeParseResult parseScaleBarcode(const QString& text, const QStringList& prefixes) {
    // A label is its digits as printed: "29-00123-01500-7" or "SKU2900123015007" is an
    // ordinary code that only happens to hold thirteen digits.
    const QString digits = text.trimmed();
    if (digits.size() == 13 && allDigits(digits)) {
        for (const QString& prefix : prefixes) {
            if (!digits.startsWith(prefix))
                continue;
            if (prefix.size() >= 7)
                break;
            ScaleBarcodeParseResult result{true, digits.mid(prefix.size(), 7 - prefix.size()),
                                           digitValue(digits, 7, 12) / 1000.0};
            qCDebug(lcScan).noquote() << QStringLiteral("[PARSE] Tarozi: prefix=") + prefix +
                                             QStringLiteral(", code=") + result.code + QStringLiteral(", weight=") +
                                             QString::number(result.quantity) + QStringLiteral(" kg");
            return result;
        }
    }
    ScaleBarcodeParseResult result{false, text.trimmed(), 1.0};
    qCDebug(lcScan).noquote() << QStringLiteral("[PARSE] Oddiy barcode: ") + result.code;
    return result;
}

QStringList normalizeScalePrefixes(const QStringList& rawPrefixes) {
    QStringList prefixes;
    for (const QString& raw : rawPrefixes) {
        const QString digits = digitsOf(raw);
        if (!digits.isEmpty() && !prefixes.contains(digits))
            prefixes.append(digits);
    }
    std::stable_sort(prefixes.begin(), prefixes.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return prefixes;
}

QString withoutLeadingZeros(const QString& text) {
    const QString digits = digitsOf(text);
    if (digits.isEmpty())
        return text.trimmed();
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

bool barcodeMatches(const QString& productBarcode, const QString& code, bool isScale) {
    if (productBarcode.trimmed() == code.trimmed())
        return true;
    if (!isScale)
        return false;
    const QString left = digitsOf(productBarcode);
    const QString right = digitsOf(code);
    return !left.isEmpty() && !right.isEmpty() && withoutLeadingZeros(left) == withoutLeadingZeros(right);
}

}  // namespace kavsar::counter
