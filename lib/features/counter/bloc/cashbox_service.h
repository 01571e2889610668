#pragma once

// The server's record of the cash shift of a branch: whether it is open, its current and
// last reports, closing it for the seller or for the whole branch, and the close comment.

#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::counter {

class CashboxService {
public:
    // The kind of a shift's close among the writes in doubt.
    static constexpr const char* kCloseWrites = "cash-desk-close";

    explicit CashboxService(ApiClient& client) : m_client(client) {}

    // False on every failure, so an unreachable server shows the cashbox as closed.
    QCoro::Task<bool> getCashboxStatus(QString branchId);
    // The report under "object" of a successful answer; an empty map otherwise or on failure.
    QCoro::Task<boost::json::object> getCurrentCashboxReport(QString branchId);
    QCoro::Task<boost::json::object> getCurrentAllCashboxReport(QString branchId);
    QCoro::Task<boost::json::object> getLastCashboxReport(QString branchId);
    // The whole answer. An answer with another status than 2xx, a body that is not an
    // object, or "success" false is raised as NetworkExceptions: a refused close is not a close.
    QCoro::Task<boost::json::object> closeCashbox(QString branchId);
    // The "object" of the answer (an empty map when null); refusals raised as closeCashbox.
    QCoro::Task<boost::json::object> closeAllCashboxes(QString branchId);
    // Whether the comment was stored; false on failure.
    QCoro::Task<bool> updateCashboxDescription(QString reportId, QString description);
    // The "object" of the shift list: 10 a page, the dates as epoch milliseconds when given.
    // `businessId` may be kBusinessIdSlot, for the stored business.
    QCoro::Task<boost::json::object> getHistory(QString businessId, std::optional<qint64> end, int page,
                                                std::optional<qint64> start);

    // The closed shift that `report` (the one shown before closing) showed open, looked for in
    // the newest pages of the history of closed shifts, for a close whose answer was lost: its
    // id (empty when the row has none), or none when the pages read down to `sinceMs` do not
    // hold it. `all`: the branch's shifts were closed together, so the seller's name does not
    // tell. Throws when the history cannot be read, or when the report names no opening and so
    // nothing can tell.
    QCoro::Task<std::optional<QString>> findClosedShift(boost::json::object report, bool all, qint64 sinceMs);

    // The close of the shift `report` (the one shown before closing) showed open, the same text
    // for the same shift (its opening, branch and seller) and the same kind of close: closing it
    // again would close what is already closed.
    static QString closeIdentity(const boost::json::object& report, bool all);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::counter
