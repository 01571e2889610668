#pragma once

// The receipts printed on the counter's receipt printer: the receipt of a stored sale and
// the receipt of a batch of returned goods.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <stdexcept>

namespace kavsar {
class PersistentStorage;
struct TradeUploadModel;
}  // namespace kavsar

namespace kavsar::sales {

// A receipt that could not be built: its text is what the calling screen shows, the
// receipt's own phrase (a translation key) and what followed it (the server's words or a
// status, shown as they came).
class ReceiptError : public std::runtime_error {
public:
    explicit ReceiptError(const QString& phrase, const QString& detail = {});
    QString text() const { return QString::fromUtf8(what()); }
    // The phrase in the interface language of `tr`.
    QString text(const Tr& tr) const;

private:
    QString m_phrase;
    QString m_detail;
};

// What a receipt reads: the client (its address, token and time-outs), the preferences
// holding "printer_settings", and the interface texts.
struct ReceiptServices {
    ApiClient& client;
    const PersistentStorage& storage;
    const Tr& tr;
};

// Reads the sale, its branch's receipt header and its returns from the server and prints
// the receipt. Completes when the printer took the bytes. Fails with ReceiptError (no token,
// a refused request, no sale, unreadable settings or sale fields), the HTTP layer's failure,
// or PrinterError when the printer could not be reached.
QCoro::Task<void> generateTradeReceiptById(QString tradeId, ReceiptServices services, TradeUploadModel sale);

// Prints the receipt of returned lines handed over by the caller. Each item holds
// "productName", "quantity", "unitPrice", "totalSum", "invoice" and "reason" (numbers may be
// numeric texts). `returnedAt` is an ISO-8601 time. Fails as the sale receipt does.
QCoro::Task<void> generateReturnedProductsBatchReceipt(ReceiptServices services, QString branchId, QString branchName,
                                                       QString returnedAt, QList<QVariantMap> items,
                                                       QString employeeName, double total);

// The counter's receipt hook: the sale receipt over the given client, with the
// application's preferences and texts (which outlive every counter window).
std::function<QCoro::Task<void>(QString tradeId, ApiClient& client, TradeUploadModel sale)> saleReceiptPrinter(
    const PersistentStorage& storage, const Tr& tr);

}  // namespace kavsar::sales
