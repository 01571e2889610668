#pragma once

// The parts of the receipts below their entry points: the stored settings, the three server
// reads and the byte streams built from what they gave. Benchmarks and tests build the bytes
// here without a server.

#include "core/printer/printer_settings.h"
#include "features/sales/receipts/trade_receipt.h"

#include <QByteArray>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::sales {

// The texts of the translation keys a sale receipt prints, resolved once per receipt.
struct ReceiptTexts {
    QString title, date, branch, invoice, customer, seller, products, name, total, noProducts, total2, paid,
        paymentMethods, unknownSeller, unknownDate, unknownBranch, payNaqd, payPlastik, payBank, payCustomerBalance,
        payCashback;

    static ReceiptTexts from(const Tr& tr);
};

// FS . (leave double-byte mode) and ESC t 17 (code page 866), sent before every receipt's text.
QByteArray receiptCodePagePreamble();

// "printer_settings" as stored; the defaults when nothing is. Text that is not a settings
// object fails with ReceiptError: printing with guessed settings could reach another printer.
QCoro::Task<PrinterSettings> loadReceiptPrinterSettings(const PersistentStorage& storage);

// The branch's receipt header: the "object" of a 200 answer (none when it has none).
QCoro::Task<std::optional<boost::json::value>> fetchInvoiceData(ApiClient& client, QString branchId);
// The stored sale with its lines and payments: the "object" of a 200 answer.
QCoro::Task<std::optional<boost::json::value>> fetchTradeById(ApiClient& client, QString tradeId);
// The returns booked against a sale; an empty object for none and for any failure.
QCoro::Task<boost::json::object> fetchTradeReturnReceiptData(ApiClient& client, QString tradeId);

// The sale receipt's one job after the preamble: the logo block (when `logoRaster` is
// given), the text in code page 866, the QR of the header's "instagramUrl", the feed, the
// cut and the drawer pulse. Throws ReceiptError or toolkit::json::JsonTypeError for sale
// fields of the wrong kind, PrinterError for a QR address it cannot carry.
QByteArray tradeReceiptBytes(const PrinterSettings& settings, const std::optional<boost::json::value>& header,
                             const boost::json::value& saleDocument, const boost::json::object& returns,
                             const TradeUploadModel& sale, const ReceiptTexts& texts,
                             const std::optional<QByteArray>& logoRaster);

// The return receipt's one job; `timeText` is already in its printed form.
QByteArray returnedProductsReceiptBytes(const PrinterSettings& settings, const QString& branchName,
                                        const QString& timeText, const QList<QVariantMap>& items,
                                        const QString& employeeName, double total,
                                        const std::optional<QByteArray>& logoRaster);

}  // namespace kavsar::sales
