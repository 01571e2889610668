#pragma once

// The two requests of taking sold goods back: a page of sold lines, and the return of one
// line. Neither fails to its caller: a failure is an empty page, or an answer with "success"
// false and a message, as the screens expect.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

namespace kavsar::sales {

struct ReceiptServices;
struct LostReturns;

struct SoldProductsPage {
    QList<boost::json::object> list;  // the sold lines, read by key
    qint64 totalElements = 0;
};

class ProductReturnService {
public:
    // The kinds of a return among the writes in doubt: a return (and one handed back at once),
    // and one sent for approval.
    static constexpr const char* kReturnWrites = "product-return";
    static constexpr const char* kReturnRequestWrites = "product-return-request";

    explicit ProductReturnService(ApiClient& client);
    ~ProductReturnService();

    QCoro::Task<SoldProductsPage> getSoldProducts(std::optional<QString> branchId, int page, int size,
                                                  std::optional<QString> search);
    // The server's answer; {"success": false, "message": ...} for any failure.
    //
    // A return carries nothing that tells a resend from a new one, so one whose answer was lost
    // is looked up before anything goes out again: the returns history's first page (a line
    // returned at once, since it was sent) and the pending return requests (a line sent for
    // approval), by line, quantity and reason, beyond those the program saw taken.
    // Found, the answer is the server's words for where it went ("Muvaffaqiyatli qaytarildi"
    // or "Qaytarish tasdiqlashga yuborildi"); while they cannot be read, nothing is sent and
    // the answer's "message" is the translation key kOutcomeUnknownKey.
    QCoro::Task<boost::json::object> returnProduct(QString tradeProductId, QString branchId, double quantity,
                                                   bool isReturnMoneyToCashbox, QString reason,
                                                   std::optional<QString> returnBatchId);

private:
    ApiClient& m_client;
    // Shared with the returns still out, which may end after the service is gone.
    std::shared_ptr<LostReturns> m_lost;
};

// A quantity typed by people: a decimal comma counts as a point; anything that is not a
// number is 0.
double returnQuantityOf(const QString& text);
// A sold line's number field ("soldQuantity", "unitPrice"): a number, a numeric text, else 0.
double soldLineNumber(const boost::json::object& line, std::string_view key);
// A decimal in its shortest form, always with a fractional part ("3.0", "2.5").
QString soldQuantityText(double value);

// What confirming the return dialog ended in.
struct ReturnOutcome {
    bool accepted = false;  // the server took the return: the dialog closes, the page reloads
    bool error = false;     // the toast is an error toast
    QString toast;
};

// Confirms the return of one sold line: checks the typed quantity against the sold one,
// sends the return, and after a completed return prints the return receipt (or, with
// `printReturnReceipt` off, the sale receipt with its returns). `now` is the time printed on
// a return receipt.
QCoro::Task<ReturnOutcome> returnSoldLine(ProductReturnService& service, ReceiptServices receipts,
                                          boost::json::object line, QString quantityText, bool toCashbox,
                                          bool printReturnReceipt, QString reason, QDateTime now);

}  // namespace kavsar::sales
