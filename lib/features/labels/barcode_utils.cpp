#include "features/labels/barcode_utils.h"

#include "core/formats/number_format.h"
#include "core/printer/code_pages.h"
#include "core/printer/escpos.h"
#include "core/printer/printer_transport.h"
#include "core/translation/tr.h"
#include "features/labels/barcode_symbols.h"
#include "features/labels/tspl_helper.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcBarcodeUtils, "kavsar.products.labels")

namespace kavsar::labels {

namespace {

// The label's text in code page 866, which every label selects as the receipts do; a
// control character in a name would be a command, so it prints as "?".
QByteArray escPosLabelText(QString text) {
    for (QChar& ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = u'?';
    }
    return kavsar::encodeForPrinter(text, kavsar::PrinterCodePage::cp866);
}

// ESC @, then FS . (no double-byte characters) and ESC t 17 (code page 866): ESC @ resets the
// code page, so it follows every initialisation.
const QByteArray kEscPosLabelStart("\x1b\x40\x1c\x2e\x1b\x74\x11", 7);

// GS ! n for a size in pixels: 12 px a step, 1..8 steps, width and height alike.
char escPosCharacterSize(double pixels) {
    const long steps = std::clamp<long>(std::lround(pixels / 12.0), 1, 8);
    return static_cast<char>((steps - 1) * 16 + (steps - 1));
}

// Code set C carries digits two to a symbol.
bool isDigitPairs(const QString& text) {
    return text.size() % 2 == 0 &&
           std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// One GS k command of function B (its data length first): an EAN as EAN, anything else as
// Code 128 with its code set, C for an even run of digits and B otherwise ("{" itself goes
// as "{{"), so that the printed symbol scans back to the product's code.
struct EscPosBarcode {
    char function = 0;
    QByteArray data;
    int modules = 0;  // bars and their light margins
};

EscPosBarcode escPosBarcodeOf(const QString& code) {
    kavsar::checkedCodeData(code, 255, QStringLiteral("Shtrix-kod"));
    const LabelSymbology symbology = labelSymbologyOf(code);
    const std::optional<int> bars = symbolModules(code, symbology);
    if (!bars)
        refuseNonAsciiBarcode();
    EscPosBarcode out;
    out.modules = *bars + 2 * quietModulesOf(symbology);
    if (symbology == LabelSymbology::ean13) {
        out.function = 67;
        out.data = code.toLatin1();
        return out;
    }
    if (symbology == LabelSymbology::ean8) {
        out.function = 68;
        out.data = code.toLatin1();
        return out;
    }
    out.function = 73;
    if (isDigitPairs(code)) {
        out.data = "{C";
        for (qsizetype i = 0; i < code.size(); i += 2)
            out.data.append(static_cast<char>(code.mid(i, 2).toInt()));
    } else {
        out.data = "{B" + code.toLatin1().replace("{", "{{");
    }
    if (out.data.size() > 255)
        throw PrinterError(QString(), QStringLiteral("Shtrix-kod ma'lumoti juda uzun: %1 bayt, ko'pi bilan %2"),
                           {QString::number(out.data.size()), QStringLiteral("255")});
    return out;
}

// The module width: 3 dots for a wide setting, 2 otherwise, narrowed to 2 when the symbol
// would not fit the paper; a symbol too wide even then fails the job.
char escPosModuleWidth(const EscPosBarcode& barcode, const BarcodeSettings& settings) {
    const int paper = kavsar::escPosPaperDots(settings.paperWidthMm);
    const int wanted = settings.barcodeWidthMm > 30 ? 3 : 2;
    if (barcode.modules * wanted <= paper)
        return static_cast<char>(wanted);
    if (barcode.modules * 2 > paper)
        refuseBarcodeTooWide(barcode.modules * 2, paper);
    return 2;
}

QByteArray escPosOneLabel(const BarcodeSettings& settings, const QByteArray& name,
                          const std::optional<EscPosBarcode>& barcode, const QByteArray& priceLine,
                          const QByteArray& wholesaleLine) {
    QByteArray out = kEscPosLabelStart;
    out.append('\n');
    out.append("\x1b\x61\x01\x1d\x21", 5).append(escPosCharacterSize(settings.nameFontSizePx));
    out.append(name).append("\n\n");
    out.append("\x1d\x21\x00", 3);
    if (barcode) {
        const char height = static_cast<char>(std::clamp<long>(std::lround(settings.barcodeHeightMm * 8), 40, 160));
        out.append("\x1b\x61\x01", 3);
        out.append("\x1d\x68", 2).append(height);
        out.append("\x1d\x77", 2).append(escPosModuleWidth(*barcode, settings));
        out.append("\x1d\x48", 2).append(settings.showHumanReadable ? '\x02' : '\x00');
        out.append("\x1d\x6b", 2).append(barcode->function);
        out.append(static_cast<char>(barcode->data.size())).append(barcode->data);
        out.append("\n\n");
        out.append("\x1b\x61\x00", 3);
    }
    out.append("\x1b\x61\x01\x1d\x21", 5).append(escPosCharacterSize(settings.priceFontSizePx));
    out.append(priceLine).append('\n');
    if (settings.showWholesalePrice)
        out.append(wholesaleLine).append('\n');
    out.append("\x1d\x21\x00", 3);
    out.append("\n\n\n");
    return out;
}

void logLabelJob(const QString& line, bool failure) {
    if (failure)
        qCWarning(lcBarcodeUtils).noquote() << line;
    else
        qCInfo(lcBarcodeUtils).noquote() << line;
}

QString withPrice(QString line, const QString& price) {
    return line.replace(QStringLiteral("{price}"), price);
}

}  // namespace

LabelProduct LabelProduct::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader in(value, "product");
    LabelProduct out;
    if (in.has("name"))
        out.name = in.anyAsText("name").trimmed();
    out.barcode = in.anyAsText("barcode").trimmed();
    out.salePrice = in.decimal("salePrice", 0);
    out.grossPrice = in.decimal("grossPrice", 0);
    out.printQuantity = in.integer("printQuantity", 1);
    return out;
}

LabelPriceLines LabelPriceLines::fromTranslations(const Tr& tr) {
    return {tr.text(QStringLiteral("printbar.setting.price_line")),
            tr.text(QStringLiteral("printbar.setting.wholesale_price_line"))};
}

QString labelPriceText(double amount, const AppNumberFormatter& amounts, const PrinterSettings& receiptSettings) {
    const QString text = amounts.format(toolkit::numbers::roundMoney(amount)) + u' ' + receiptSettings.currencySuffix;
    return QString(text).remove(QStringLiteral(" So'm"));
}

QByteArray escPosLabelJob(const QList<LabelProduct>& products, const BarcodeSettings& settings,
                          const PrinterSettings& receiptSettings, const AppNumberFormatter& amounts,
                          const LabelPriceLines& lines) {
    QByteArray job = kEscPosLabelStart;
    for (const LabelProduct& product : products) {
        qCInfo(lcBarcodeUtils).noquote() << QStringLiteral("📦 Printing product: %1, Barcode: %2, Quantity: %3")
                                                .arg(product.name, product.barcode)
                                                .arg(product.printQuantity);
        const QByteArray name = escPosLabelText(product.name);
        const std::optional<EscPosBarcode> barcode =
            product.barcode.isEmpty() ? std::nullopt : std::optional(escPosBarcodeOf(product.barcode));
        const QByteArray price =
            escPosLabelText(withPrice(lines.priceLine, labelPriceText(product.salePrice, amounts, receiptSettings)));
        const QByteArray wholesale = escPosLabelText(
            withPrice(lines.wholesalePriceLine, labelPriceText(product.grossPrice, amounts, receiptSettings)));
        for (qint64 copy = 0; copy < product.printQuantity; ++copy)
            job.append(escPosOneLabel(settings, name, barcode, price, wholesale));
    }
    job.append("\x0a\x0c\x1b\x40", 4);
    return job;
}

QCoro::Task<QString> printBarcodes(const PersistentStorage& storage, const Tr& tr, LabelPriceLines lines,
                                   boost::json::array products, std::optional<boost::json::value> design) {
    if (products.empty())
        co_return QStringLiteral("❌ ") + tr.text(QStringLiteral("Kamida 1 ta mahsulot tanlang!"));
    try {
        QCoro::Task<BarcodeSettings> loadingLabels = loadBarcodeSettings(storage);
        const BarcodeSettings settings = co_await std::move(loadingLabels);
        QCoro::Task<PrinterSettings> loadingReceipt = kavsar::loadPrinterSettings(storage);
        const PrinterSettings receipt = co_await std::move(loadingReceipt);
        // The amounts in the number format the user chose, read afresh like every setting.
        NumberFormatStore chosen(storage);
        QCoro::Task<void> loadingFormat = chosen.load();
        co_await std::move(loadingFormat);
        const AppNumberFormatter amounts = chosen.formatter();
        QList<LabelProduct> read;
        for (const boost::json::value& product : products)
            read.append(LabelProduct::fromJson(product));

        if (settings.printerKind == PrinterKind::labelTspl) {
            if (!design)
                co_return QStringLiteral("❌ ") +
                          tr.text(QStringLiteral("Avval Etiketka Shablonini tanlang (yoki Dizaynerda yarating)!"));
            QList<LabelItem> items;
            for (const LabelProduct& product : read)
                items.append({product.name, labelPriceText(product.salePrice, amounts, receipt),
                              labelPriceText(product.grossPrice, amounts, receipt), product.barcode,
                              product.printQuantity});
            logLabelJob(
                QStringLiteral("📋 TSPL yuborilmoqda... Ulanish: %1").arg(static_cast<int>(settings.connectionType)),
                false);
            QCoro::Task<void> printing =
                printTsplLabels(settings.codepage, items, settings.transportSettings(), *design);
            co_await std::move(printing);
            co_return QStringLiteral("✅ ") + tr.text(QStringLiteral("Etiketkalar Custom Dizayn asosida chop etildi!"));
        }

        const QByteArray job = escPosLabelJob(read, settings, receipt, amounts, lines);
        logLabelJob(QStringLiteral("📤 Sending ESC/POS buffer: %1 bytes").arg(job.size()), false);
        // A small printer buffer takes 64 bytes at a time; the chunks keep the printer as one job.
        PrintJob chunks;
        chunks.pauseAfterEachPart = std::chrono::milliseconds(50);
        for (qsizetype offset = 0; offset < job.size(); offset += kEscPosChunkBytes)
            chunks.parts.append(job.mid(offset, kEscPosChunkBytes));
        QCoro::Task<void> sending = kavsar::printJob(std::move(chunks), settings.transportSettings());
        co_await std::move(sending);
        co_return QStringLiteral("✅ ") + tr.text(QStringLiteral("Etiketkalar ESC/POS bilan chop etildi!"));
    } catch (const std::exception& error) {
        qCWarning(lcBarcodeUtils).noquote()
            << QStringLiteral("❌ Chop etishda xatolik: ") + QString::fromUtf8(error.what());
        co_return QStringLiteral("⚠️ ") + tr.text(QStringLiteral("Chop etishda xatolik: ")) +
            shownPrinterReason(std::current_exception(), tr);
    }
}

}  // namespace kavsar::labels
