#pragma once

// The pay-outs of referral bonuses: the business's balance, a new pay-out request, the
// business's own requests, and the operator's list of all requests with its confirmation.
// Each call sends one fresh request (see referral_http.h); nothing is cached, and a write that
// moves money is never sent again by the network layer.
//
// Failures are PlainException ("Exception: " and the message), RefusalWithoutMessage for a
// refused balance read that names no reason, the profile's and the transport's own failures,
// and the JSON reader's errors for an answer of the wrong shape.

#include "core/page_fwd.h"
#include "core/repositories/lost_answer.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::referral {

// The smallest pay-out, and the smallest withdrawable balance from which one may be asked.
inline constexpr double kMinimumWithdrawal = 500000;

struct WithdrawalSummary {
    double balance = 0;
    double pending = 0;
    double withdrawable = 0;

    // A present value that is not a number fails with JsonTypeError.
    static WithdrawalSummary fromJson(const boost::json::value& value);

    bool operator==(const WithdrawalSummary&) const = default;
};

struct WithdrawalDto {
    QString id;
    QString businessId;
    QString businessName;
    QString promoCode;
    QString fullName;
    QString cardNumber;
    double amount = 0;
    // False: waits for the operator; true: the pay-out was confirmed.
    bool processed = false;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> processedAt;

    static WithdrawalDto fromJson(const boost::json::value& value);
    // A JSON integer is epoch milliseconds (UTC); anything else is read as ISO 8601 text. The
    // result is local time; what does not parse is none.
    static std::optional<QDateTime> _parseDt(const boost::json::value& value);

    bool operator==(const WithdrawalDto&) const = default;
};

// The body of a pay-out request, keys in the server's order.
boost::json::object withdrawRequestBody(const QString& businessId, const QString& fullName, const QString& cardNumber,
                                        double amount);

// GET "referral/withdraw/summary/" + the business id.
QCoro::Task<WithdrawalSummary> fetchWithdrawalSummary(ApiClient& client);
// POST "referral/withdraw" with withdrawRequestBody.
QCoro::Task<void> createWithdrawRequest(ApiClient& client, QString fullName, QString cardNumber, double amount);
// Sends pay-out requests so that one whose answer was lost is never asked for twice: a
// request carries nothing that tells a resend from a new one, so the business's own requests
// (fetchMyWithdrawals), by name, card and amount and made since it was sent, beyond those this
// sender saw taken, tell whether the server took it. One per form: a request still unknown is
// asked about before anything more goes out.
class WithdrawSender {
public:
    explicit WithdrawSender(WritesInDoubt& doubts);

    // Done when the server took it (its answer, or its list after a lost one); Failed with the
    // send's failure when it was not taken; Unknown when the list could not say.
    QCoro::Task<WriteResult> send(ApiClient& client, QString fullName, QString cardNumber, double amount);

private:
    WriteOnce m_writes;
};

// GET "referral/withdraw/2/my/" + the business id.
QCoro::Task<QList<WithdrawalDto>> fetchMyWithdrawals(ApiClient& client);
// GET "referral/withdraw/2/requests", with "?processed=true|false" when a flag is given.
QCoro::Task<QList<WithdrawalDto>> fetchWithdrawals(ApiClient& client, std::optional<bool> processed = std::nullopt);
// POST "referral/withdraw/2/process/" + the request id, no body.
QCoro::Task<void> processWithdrawal(ApiClient& client, QString id);

}  // namespace kavsar::referral
