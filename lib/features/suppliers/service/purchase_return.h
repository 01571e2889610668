#pragma once

// Goods of one purchase sent back to the supplier: the purchase's lines with the quantity
// bought and the buy price, the return quantity typed per line, the return's total and the
// request that books it.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/value.hpp>

#include <exception>
#include <optional>

namespace kavsar {
class ApiClient;
class WriteOnceAgainstRecords;
}  // namespace kavsar

namespace kavsar::suppliers {

struct ReturnLine {
    QString name = QStringLiteral("Noma'lum");
    double buyPrice = 0.0;
    double originalQty = 0.0;
    double currentQty = 0.0;  // the quantity to return, 0 <= currentQty <= originalQty
    boost::json::value productId;
    boost::json::value productTypePriceId;

    static ReturnLine fromJson(const boost::json::value& value);
};

// What is wrong with a typed return quantity; a line with a fault blocks the save.
enum class ReturnQuantityFault { none, notANumber, negative, aboveBought };

// The return's lines and what was typed for each of them.
class PurchaseReturnForm {
public:
    PurchaseReturnForm() = default;
    explicit PurchaseReturnForm(QList<ReturnLine> lines);

    const QList<ReturnLine>& lines() const { return m_lines; }
    // Reads the typed text of line `index` with the chosen decimal separator (empty is 0);
    // only a quantity without fault becomes the line's return quantity.
    ReturnQuantityFault setTyped(qsizetype index, const QString& text, QChar decimalSeparator = u'.');
    // The first fault of any line, none when every line is fine.
    ReturnQuantityFault blockingFault() const;
    // The sum of return quantity times buy price, in whole cents.
    double total() const;
    // The body of PUT "purchase/return/{id}"; none when nothing is returned.
    std::optional<boost::json::object> body() const;

private:
    QList<ReturnLine> m_lines;
    QList<ReturnQuantityFault> m_faults;
};

// The message the return dialog shows for a fault.
QString returnFaultText(ReturnQuantityFault fault);

// GET "purchase/view/{id}": the lines of "object"."purchaseProductGetDtoList". None when the
// answer is not 200 with "success" true; transport failures and unreadable answers raise.
QCoro::Task<std::optional<QList<ReturnLine>>> loadReturnLines(ApiClient& client, QString purchaseId);

// The answer to a return: accepted, or refused with the server's message.
struct ReturnOutcome {
    bool accepted = false;
    QString message;
};
// PUT "purchase/return/{id}": accepted on 200 with "success" true; otherwise the server's
// "message" (or "Xatolik yuz berdi"). Transport failures raise. The network layer does not
// send it again by itself when the connection closes before an answer.
QCoro::Task<ReturnOutcome> submitPurchaseReturn(ApiClient& client, QString purchaseId, boost::json::object body);

// The kind of a purchase's return among the writes in doubt.
inline constexpr const char* kPurchaseReturnWrites = "purchase-return";

struct ReturnAttempt {
    ReturnOutcome outcome;
    // It is not known whether the server took the return (or an earlier one whose answer was
    // lost): nothing more was sent.
    bool unknown = false;
    // Not sent, or not taken, for another reason than the server's refusal (no connection, a
    // fault): why.
    std::exception_ptr failure;
};

// Sends the return of `body` through `returns` (of the kind kPurchaseReturnWrites) so that a
// lost answer never returns the goods twice: the purchase's lines tell whether the server took
// it (their bought quantities less what it returns, against what they showed when it went out)
// or not (as they were); lines changed otherwise, or that cannot be read, leave it unknown. A
// like return whose answer was lost, from this dialog, another, or before a restart, is asked
// for first; found, and `body` the same, nothing more is sent. `loaded` are the lines the
// return was typed against.
QCoro::Task<ReturnAttempt> returnOnce(WriteOnceAgainstRecords& returns, ApiClient& client, QString purchaseId,
                                      boost::json::object body, QList<ReturnLine> loaded);

}  // namespace kavsar::suppliers
