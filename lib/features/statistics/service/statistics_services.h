#pragma once

// The four period reports. Each service sends one GET with the business, the branch (only
// when one is chosen) and the two calendar dates of the range, and reads the whole answer
// body as the report. Only a success's body is a report: a refusal or a server fault fails
// (core/api_client/server_call.h), whatever its body holds. Nothing is cached.

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"
#include "features/statistics/models/statistics_records.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

class QLoggingCategory;

namespace kavsar::statistics {

const QLoggingCategory& statisticsLog();

// "businessId", "branchId" (only with a branch), "startDate", "endDate" (yyyy-MM-dd).
QueryItems statisticsQuery(const QString& businessId, const std::optional<QString>& branchId,
                           const DateTimeRange& range);

// The body as the console shows it: JSON indented by two spaces, one line each.
QStringList statisticsAnswerLines(const boost::json::value& body);

class TradeStatisticsService {
public:
    explicit TradeStatisticsService(ApiClient& client) : m_client(client) {}
    // GET "/sales-report".
    QCoro::Task<SalesComparisonDto> getReport(std::optional<QString> branchId, DateTimeRange range);

private:
    ApiClient& m_client;
};

class PurchaseStatisticsService {
public:
    explicit PurchaseStatisticsService(ApiClient& client) : m_client(client) {}
    // GET "/purchase-report".
    QCoro::Task<SalesComparisonDto> getReport(std::optional<QString> branchId, DateTimeRange range);

private:
    ApiClient& m_client;
};

class OutlayStatisticsService {
public:
    explicit OutlayStatisticsService(ApiClient& client) : m_client(client) {}
    // GET "/outlay/report".
    QCoro::Task<OutlayComparisonDto> getReport(std::optional<QString> branchId, DateTimeRange range);

private:
    ApiClient& m_client;
};

class ProfitExpenseService {
public:
    explicit ProfitExpenseService(ApiClient& client) : m_client(client) {}
    // GET "profit/profit-vs-expense".
    QCoro::Task<ProfitVsExpenseReportDto> getReport(std::optional<QString> branchId, DateTimeRange range);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::statistics
