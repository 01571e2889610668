#pragma once

// The balance snapshots of a business on the server: a preview computed now, a snapshot
// stored, the stored ones listed or fetched, and the cash desks' current balances.
//
// Every request goes through the shared client (its base address, time-outs, bearer token and
// refused-token handling). An answer up to 499 outside 200..299, or one whose "success" is
// false, fails as a PlainException with the server's message or the operation's own text;
// transport failures and answers from 500 come through as the client raised them.

#include "features/balance_report/models/total_report_balance_dto.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::balance_report {

class TotalReportBalanceService {
public:
    explicit TotalReportBalanceService(ApiClient& client) : m_client(client) {}

    // GET "total-report-balance/preview/{businessId}".
    QCoro::Task<TotalReportBalanceDto> preview(QString businessId);
    // POST "total-report-balance/save/{businessId}" without a body: the server stores its own
    // snapshot and answers with it.
    QCoro::Task<TotalReportBalanceDto> save(QString businessId);
    // GET "total-report-balance/get-by-business/{businessId}?page=0&size=10": the first ten,
    // in the answer's order; an answer of an unexpected shape is the empty list.
    QCoro::Task<QList<TotalReportBalanceDto>> getByBusiness(QString businessId);
    // GET "total-report-balance/get-by-id/{id}".
    QCoro::Task<TotalReportBalanceDto> getById(QString id);
    // GET "balance/get-balance/{businessId}": the cash-desk balance rows under "object".
    QCoro::Task<BalanceRows> getBalances(QString businessId);

    ApiClient& client() const { return m_client; }

    static constexpr int kHistoryPageSize = 10;

private:
    ApiClient& m_client;
};

}  // namespace kavsar::balance_report
