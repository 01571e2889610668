#pragma once

#include "core/repositories/lost_answer.h"
#include "shell/cash_desk/service/balance_models.h"
#include "toolkit/numbers/money.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <exception>
#include <optional>

namespace kavsar {
class ApiClient;
struct BranchModel;
struct PayMethodModel;
class Tr;
}  // namespace kavsar

namespace kavsar {

using toolkit::numbers::roundMoney;

// One booking that puts money into (positive "summa") or takes it out of a branch's cash desk.
struct CashDeskBooking {
    double summa = 0.0;
    double repaymentDollar = 0.0;
    bool dollar = false;
    QString payMethodId;
    QString description;

    // The sums in whole cents.
    boost::json::object toJson() const;

    bool operator==(const CashDeskBooking&) const = default;
};

// Money moved from one branch's desk to another's.
struct BalanceTransferRequest {
    QString fromBranchId;
    QString toBranchId;
    QString fromPayMethodId;
    QString toPayMethodId;
    double amount = 0.0;
    double repaymentDollar = 0.0;
    bool dollar = false;
    QString description;

    // The sums in whole cents.
    boost::json::object toJson() const;

    bool operator==(const BalanceTransferRequest&) const = default;
};

// The status and body of an answer up to 499; what the dialogs judge a booking by.
struct CashDeskAnswer {
    int status = 0;
    boost::json::value body;
};

// POST balance/qoshish/{branch id}. Answers up to 499 come back (200 is success); a status
// from 500, a transport failure and any other failure are raised in the client's error model.
QCoro::Task<CashDeskAnswer> postCashDeskBooking(ApiClient& client, QString branchId, CashDeskBooking booking);
// The kind of a booking on a branch's cash desk among the writes in doubt.
inline constexpr const char* kCashDeskBookingWrites = "cash-desk-booking";

// An answer other than 200 to a booking: the dialogs tell it by its status and body.
class RefusedCashDeskBooking : public std::exception {
public:
    explicit RefusedCashDeskBooking(CashDeskAnswer refused) : answer(std::move(refused)) {}
    const char* what() const noexcept override { return "the booking was refused"; }

    CashDeskAnswer answer;
};

// Books `booking` on the desk of `branchId` through `bookings` (of the kind
// kCashDeskBookingWrites) so that a lost answer never books it twice: a like booking whose
// answer was lost, from either booking dialog, now or before a restart, is looked for among the
// desk's movements first. A refusal fails with RefusedCashDeskBooking.
QCoro::Task<WriteResult> bookOnCashDeskOnce(WriteOnce& bookings, ApiClient& client, QString branchId,
                                            CashDeskBooking booking);

// How a booking sent by bookOnCashDeskOnce ended, as the booking dialogs tell it their user.
struct BookingEnd {
    WriteOutcome outcome = WriteOutcome::Failed;
    // Failed by the desk's answer other than 200.
    std::optional<CashDeskAnswer> refused;
    // Failed or Unknown: why, for bookingFailureReason.
    std::exception_ptr failure;
};
// bookOnCashDeskOnce, whose failures, raised or answered, all come back in its end.
QCoro::Task<BookingEnd> bookOnCashDeskToEnd(WriteOnce& bookings, ApiClient& client, QString branchId,
                                            CashDeskBooking booking);

// Why a booking failed, in the user's words. A server found unreachable before sending is "no
// connection to the server", as a booking that could not be delivered always read.
QString bookingFailureReason(std::exception_ptr failure, const Tr& tr);

// POST balance/transfer, answered and failing as the booking.
QCoro::Task<CashDeskAnswer> postBalanceTransfer(ApiClient& client, BalanceTransferRequest transfer);

// The user's branches as the session keeps them; none when they cannot be read (logged), so that
// a form offers no branch rather than never opening.
QCoro::Task<QList<BranchModel>> userBranchesOrNone(ApiClient& client);
// The business's pay methods; none when they cannot be read (logged).
QCoro::Task<QList<PayMethodModel>> payMethodsOrNone(ApiClient& client);

// The id of the business's pay method whose "type" is `type`; none when there is none or the
// list cannot be read (logged).
QCoro::Task<std::optional<QString>> getPayMethodIdByType(ApiClient& client, QString type);
// The business's cash pay method ("Naqd").
QCoro::Task<std::optional<QString>> getPayMethodId(ApiClient& client);

// GET balance/{branch id}: the branch's cash desks. Failures are raised in the error model.
QCoro::Task<QList<BalanceItem>> fetchBranchBalance(ApiClient& client, QString branchId);
// GET balance/business/{business id}: every desk of the business.
QCoro::Task<QList<BalanceItem>> fetchBusinessBalance(ApiClient& client);

// The filter of one page of movements.
struct BalanceHistoryQuery {
    QString branchId;
    int page = 0;
    std::optional<QString> payMethodId;
    // "yyyy/MM/dd" each, sent only as a pair.
    std::optional<std::pair<QString, QString>> dateRange;
};

// GET balance-history/get-by-all-branchId/{branch id}: one page of 10 movements, in the
// answer's order. Failures, an unreadable entry among them, are raised.
QCoro::Task<QList<BalanceHistoryItem>> fetchBalanceHistory(ApiClient& client, BalanceHistoryQuery query);

// How many movements out of the sending desk in the first page of its history (of the sending
// pay method) are `transfer`: its amount and description, dated `sinceMs` or later. Movements
// carry no ids, so a look-up for a transfer whose answer was lost counts them. Failures of the
// read are raised.
QCoro::Task<qsizetype> countTransferMovements(ApiClient& client, BalanceTransferRequest transfer, qint64 sinceMs);
// The same for a booking: movements of the desk's first page (of its pay method) in its
// direction, of its amount and description, dated `sinceMs` or later.
QCoro::Task<qsizetype> countBookingMovements(ApiClient& client, QString branchId, CashDeskBooking booking,
                                             qint64 sinceMs);

// A conversion's money in, known by what was converted (the branch, the desk's pay method, the
// currency and amount given) rather than by the figure it came to: a dialog opened again
// reckons it at the rate of then, which may have moved since the first try.
struct ConversionIn {
    QString branchId;
    CashDeskBooking booking;
    // The booking's description up to the figure it came to.
    QString from;

    QString identity() const;
};
// A money in is sent only once its money out is booked: one in doubt means the money out stands.
bool conversionInInDoubt(ApiClient& client, const ConversionIn& in);
// Books a conversion's money in once, as bookOnCashDeskOnce does a booking; an earlier one whose
// answer was lost is found by what it was converted from.
QCoro::Task<WriteResult> bookConversionInOnce(WriteOnce& bookings, ApiClient& client, ConversionIn in);

}  // namespace kavsar
