#include "features/labels/barcode_symbols.h"

#include "core/printer/printer_transport.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <stdexcept>

namespace kavsar::labels {

namespace {

bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// The EAN check digit: weights 3 and 1 from the right of the digits before it.
bool hasEanCheckDigit(const QString& digits) {
    int sum = 0;
    const qsizetype body = digits.size() - 1;
    for (qsizetype i = 0; i < body; ++i) {
        const int digit = digits.at(body - 1 - i).unicode() - u'0';
        sum += i % 2 == 0 ? digit * 3 : digit;
    }
    return (10 - sum % 10) % 10 == digits.at(body).unicode() - u'0';
}

bool isPrintableAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() <= 0x7E; });
}

}  // namespace

LabelSymbology labelSymbologyOf(const QString& code) {
    if ((code.size() == 13 || code.size() == 8) && allDigits(code) && hasEanCheckDigit(code))
        return code.size() == 13 ? LabelSymbology::ean13 : LabelSymbology::ean8;
    return LabelSymbology::code128;
}

int quietModulesOf(LabelSymbology symbology) {
    switch (symbology) {
    case LabelSymbology::ean13:
        return 11;
    case LabelSymbology::ean8:
        return 7;
    case LabelSymbology::code128:
        break;
    }
    return 10;
}

std::optional<int> symbolModules(const QString& code, LabelSymbology symbology) {
    switch (symbology) {
    case LabelSymbology::ean13:
        return 95;
    case LabelSymbology::ean8:
        return 67;
    case LabelSymbology::code128:
        break;
    }
    if (code.isEmpty() || !isPrintableAscii(code))
        return std::nullopt;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
        writer.setMargin(0);
        const ZXing::BitMatrix bars = writer.encode(code.toStdWString(), 0, 0);
        return bars.width();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void refuseNonAsciiBarcode() {
    throw PrinterError(QStringLiteral("Shtrix-kod ma'lumotida faqat ASCII belgilar bo'lishi mumkin"));
}

void refuseBarcodeTooWide(int needed, int available) {
    throw PrinterError(QString(), QStringLiteral("Shtrix-kod sig'maydi: %1 nuqta kerak, %2 nuqta bor"),
                       {QString::number(needed), QString::number(available)});
}

}  // namespace kavsar::labels
