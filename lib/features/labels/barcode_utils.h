#pragma once

// Label printing: the one entry point of label jobs. A TSPL label printer gets the chosen
// design (tspl_helper.h); an ESC/POS printer gets text labels (centred name, barcode,
// price lines), sent in 64-byte chunks with a pause after each.

#include "core/page_fwd.h"
#include "features/labels/barcode_settings.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
class PersistentStorage;
}  // namespace kavsar

namespace kavsar::labels {

// One product as the callers pass it (a product record of the server's search with
// "printQuantity" set, or the purchases dialog's map).
struct LabelProduct {
    QString name = QStringLiteral("Nomsiz");
    QString barcode;
    double salePrice = 0;
    double grossPrice = 0;
    qint64 printQuantity = 1;

    // A price that is not a number (a text) or a quantity that is not a number throws
    // toolkit::json::JsonTypeError.
    static LabelProduct fromJson(const boost::json::value& value);
};

// The translated price lines, each holding "{price}".
struct LabelPriceLines {
    QString priceLine;
    QString wholesalePriceLine;

    static LabelPriceLines fromTranslations(const Tr& tr);
};

// The label's price text: the amount in the chosen number format, then a space and the
// receipt's currency suffix, without " So'm".
QString labelPriceText(double amount, const AppNumberFormatter& amounts, const PrinterSettings& receiptSettings);

// The whole ESC/POS job of text labels, its text in code page 866. Throws PrinterError for a
// barcode that would break its command (a quote or control character, or more than 255
// bytes), that Code 128 cannot carry (not printable ASCII) or that is wider than the paper.
QByteArray escPosLabelJob(const QList<LabelProduct>& products, const BarcodeSettings& settings,
                          const PrinterSettings& receiptSettings, const AppNumberFormatter& amounts,
                          const LabelPriceLines& lines);

inline constexpr qsizetype kEscPosChunkBytes = 64;

// Runs a label job and answers its notice in the interface language of `tr`: "✅ ..." when
// the printer took every byte, "❌ ..." or "⚠️ Chop etishda xatolik: ..." otherwise. It never
// throws. `storage` and `tr` must outlive the job.
QCoro::Task<QString> printBarcodes(const PersistentStorage& storage, const Tr& tr, LabelPriceLines lines,
                                   boost::json::array products, std::optional<boost::json::value> design);

}  // namespace kavsar::labels
