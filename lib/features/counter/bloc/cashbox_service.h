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
    QCoro::Task<boost::json::object> getHistory(QString businessId, std::optional<qint64> end, int page,
                                                std::optional<qint64> start);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::counter
