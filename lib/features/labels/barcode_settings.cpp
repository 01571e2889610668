#include "features/labels/barcode_settings.h"

#include "core/storage/persistent_storage.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcBarcodeSettings, "kavsar.products.barcodes")

namespace kavsar::labels {

using toolkit::json::put;

// Logging lives outside the coroutines: Qt's logging macros declare a local of an internal type.
static void logUnreadableBarcodeSettings(const char* error) {
    qCWarning(lcBarcodeSettings).noquote() << QStringLiteral("❌ Etiketka sozlamalarini o'qib bo'lmadi: ")
                                           << QString::fromUtf8(error);
}

QString printerKindText(PrinterKind kind) {
    return kind == PrinterKind::receiptEscPos ? QStringLiteral("PrinterKind.receiptEscPos")
                                              : QStringLiteral("PrinterKind.labelTspl");
}

BarcodeSettings BarcodeSettings::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader in(value, "BarcodeSettings");
    const BarcodeSettings d;
    BarcodeSettings out;
    if (in.has("printerKind"))
        out.printerKind = static_cast<PrinterKind>(std::clamp<qint64>(in.integer("printerKind"), 0, 1));
    out.codepage = in.text("codepage", d.codepage);
    out.barcodeHeightMm = in.decimal("barcodeHeightMm", d.barcodeHeightMm);
    out.barcodeWidthMm = in.decimal("barcodeWidthMm", d.barcodeWidthMm);
    out.nameFontSizePx = in.decimal("nameFontSizePx", d.nameFontSizePx);
    out.priceFontSizePx = in.decimal("priceFontSizePx", d.priceFontSizePx);
    out.barcodeFontSizePx = in.decimal("barcodeFontSizePx", d.barcodeFontSizePx);
    out.showHumanReadable = in.boolean("showHumanReadable", d.showHumanReadable);
    out.showWholesalePrice = in.boolean("showWholesalePrice", d.showWholesalePrice);
    out.labelWidthMm = in.decimal("labelWidthMm", d.labelWidthMm);
    out.labelHeightMm = in.decimal("labelHeightMm", d.labelHeightMm);
    out.gapMm = in.decimal("gapMm", d.gapMm);
    out.paperWidthMm = in.decimal("paperWidthMm", d.paperWidthMm);
    out.marginLeftMm = in.decimal("marginLeftMm", d.marginLeftMm);
    out.marginRightMm = in.decimal("marginRightMm", d.marginRightMm);
    out.cardSpacingMm = in.decimal("cardSpacingMm", d.cardSpacingMm);
    out.barcodeToPriceSpacingMm = in.decimal("barcodeToPriceSpacingMm", d.barcodeToPriceSpacingMm);
    static_cast<PrinterConnection&>(out) = kavsar::readPrinterConnection(value, d, false);
    return out;
}

boost::json::object BarcodeSettings::toJson() const {
    boost::json::object out;
    put(out, "printerKind", static_cast<int>(printerKind));
    put(out, "codepage", codepage);
    put(out, "barcodeHeightMm", barcodeHeightMm);
    put(out, "barcodeWidthMm", barcodeWidthMm);
    put(out, "nameFontSizePx", nameFontSizePx);
    put(out, "priceFontSizePx", priceFontSizePx);
    put(out, "barcodeFontSizePx", barcodeFontSizePx);
    put(out, "showHumanReadable", showHumanReadable);
    put(out, "showWholesalePrice", showWholesalePrice);
    put(out, "labelWidthMm", labelWidthMm);
    put(out, "labelHeightMm", labelHeightMm);
    put(out, "gapMm", gapMm);
    put(out, "paperWidthMm", paperWidthMm);
    put(out, "marginLeftMm", marginLeftMm);
    put(out, "marginRightMm", marginRightMm);
    put(out, "cardSpacingMm", cardSpacingMm);
    put(out, "barcodeToPriceSpacingMm", barcodeToPriceSpacingMm);
    kavsar::putPrinterConnection(out, *this);
    return out;
}

PrinterSettings BarcodeSettings::transportSettings() const {
    PrinterSettings settings;
    settings.encoding = QStringLiteral("utf-8");
    settings.printLogo = false;
    settings.currencySuffix = QString();
    static_cast<PrinterConnection&>(settings) = *this;
    return settings;
}

QCoro::Task<BarcodeSettings> loadBarcodeSettings(const PersistentStorage& storage) {
    QCoro::Task<std::optional<QString>> reading = storage.read(QString::fromLatin1(kBarcodeSettingsKey));
    const std::optional<QString> text = co_await std::move(reading);
    // One named result: GCC 12 at -O2 warns about the optional members of a temporary built
    // in a co_return.
    BarcodeSettings settings;
    if (text) {
        try {
            settings = BarcodeSettings::fromJson(toolkit::json::parse(text->toUtf8()));
        } catch (const std::exception& error) {
            logUnreadableBarcodeSettings(error.what());
        }
    }
    co_return settings;
}

QCoro::Task<void> saveBarcodeSettings(const PersistentStorage& storage, BarcodeSettings settings) {
    const QString text = QString::fromUtf8(toolkit::json::toBytes(settings.toJson()));
    QCoro::Task<void> writing = storage.write(QString::fromLatin1(kBarcodeSettingsKey), text);
    co_await std::move(writing);
}

}  // namespace kavsar::labels
