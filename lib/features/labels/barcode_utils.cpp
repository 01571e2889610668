#include "features/labels/barcode_utils.h"

#include "core/printer/escpos.h"
#include "core/printer/printer_transport.h"
#include "core/translation/tr.h"
#include "features/labels/tspl_helper.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcBarcodeUtils, "kavsar.products.labels")

namespace kavsar::labels {

namespace {

// Every UTF-16 code unit outside printable ASCII becomes "?": the label prints code table 0.
QByteArray escPosLabelAscii(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text)
        bytes.append(ch.unicode() >= 0x20 && ch.unicode() <= 0x7E ? static_cast<char>(ch.unicode()) : '?');
    return bytes;
}

// GS ! n for a size in pixels: 12 px a step, 1..8 steps, width and height alike.
char escPosCharacterSize(double pixels) {
    const long steps = std::clamp<long>(std::lround(pixels / 12.0), 1, 8);
    return static_cast<char>((steps - 1) * 16 + (steps - 1));
}

bool isCode128Candidate(const QString& barcode) {
    if (barcode.size() != 13 && barcode.size() != 8)
        return false;
    return std::all_of(barcode.begin(), barcode.end(),
                       [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
}

QByteArray escPosOneLabel(const LabelProduct& product, const BarcodeSettings& settings, const QByteArray& name,
                          const QByteArray& barcodeData, const QByteArray& priceLine, const QByteArray& wholesaleLine) {
    QByteArray out;
    out.append("\x1b\x40\x1b\x74\x00\x0a", 6);
    out.append("\x1b\x61\x01\x1d\x21", 5).append(escPosCharacterSize(settings.nameFontSizePx));
    out.append(name).append("\n\n");
    out.append("\x1d\x21\x00", 3);
    if (!product.barcode.isEmpty()) {
        const char height = static_cast<char>(std::clamp<long>(std::lround(settings.barcodeHeightMm * 8), 40, 160));
        const char width = settings.barcodeWidthMm > 30 ? 3 : 2;
        out.append("\x1b\x61\x01", 3);
        out.append("\x1d\x68", 2).append(height);
        out.append("\x1d\x77", 2).append(width);
        out.append("\x1d\x48", 2).append(settings.showHumanReadable ? '\x02' : '\x00');
        out.append("\x1d\x6b", 2).append(isCode128Candidate(product.barcode) ? '\x49' : '\x45');
        out.append(static_cast<char>(barcodeData.size())).append(barcodeData).append('\0');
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

QString labelPriceText(double amount, const PrinterSettings& receiptSettings) {
    return kavsar::formatAmount(amount, receiptSettings).remove(QStringLiteral(" So'm"));
}

QByteArray escPosLabelJob(const QList<LabelProduct>& products, const BarcodeSettings& settings,
                          const PrinterSettings& receiptSettings, const LabelPriceLines& lines) {
    QByteArray job("\x1b\x40\x1b\x74\x00", 5);
    for (const LabelProduct& product : products) {
        qCInfo(lcBarcodeUtils).noquote() << QStringLiteral("📦 Printing product: %1, Barcode: %2, Quantity: %3")
                                                .arg(product.name, product.barcode)
                                                .arg(product.printQuantity);
        const QByteArray name = escPosLabelAscii(product.name);
        const QByteArray barcode = product.barcode.isEmpty()
                                       ? QByteArray()
                                       : kavsar::checkedCodeData(product.barcode, 255, QStringLiteral("Shtrix-kod"));
        const QByteArray price =
            escPosLabelAscii(withPrice(lines.priceLine, labelPriceText(product.salePrice, receiptSettings)));
        const QByteArray wholesale =
            escPosLabelAscii(withPrice(lines.wholesalePriceLine, labelPriceText(product.grossPrice, receiptSettings)));
        for (qint64 copy = 0; copy < product.printQuantity; ++copy)
            job.append(escPosOneLabel(product, settings, name, barcode, price, wholesale));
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
        QList<LabelProduct> read;
        for (const boost::json::value& product : products)
            read.append(LabelProduct::fromJson(product));

        if (settings.printerKind == PrinterKind::labelTspl) {
            if (!design)
                co_return QStringLiteral("❌ ") +
                          tr.text(QStringLiteral("Avval Etiketka Shablonini tanlang (yoki Dizaynerda yarating)!"));
            QList<LabelItem> items;
            for (const LabelProduct& product : read)
                items.append({product.name, labelPriceText(product.salePrice, receipt),
                              labelPriceText(product.grossPrice, receipt), product.barcode, product.printQuantity});
            logLabelJob(
                QStringLiteral("📋 TSPL yuborilmoqda... Ulanish: %1").arg(static_cast<int>(settings.connectionType)),
                false);
            QCoro::Task<void> printing =
                printTsplLabels(settings.codepage, items, settings.transportSettings(), *design);
            co_await std::move(printing);
            co_return QStringLiteral("✅ ") + tr.text(QStringLiteral("Etiketkalar Custom Dizayn asosida chop etildi!"));
        }

        const QByteArray job = escPosLabelJob(read, settings, receipt, lines);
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
