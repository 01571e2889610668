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

// One period report: a GET of `Path`, its whole body read as `Record`.
template <typename Record, const char* Path>
class StatisticsService {
public:
    explicit StatisticsService(ApiClient& client) : m_client(client) {}
    QCoro::Task<Record> getReport(std::optional<QString> branchId, DateTimeRange range);

private:
    ApiClient& m_client;
};

inline constexpr char kSalesReportPath[] = "/sales-report";
inline constexpr char kPurchaseReportPath[] = "/purchase-report";
inline constexpr char kOutlayReportPath[] = "/outlay/report";
inline constexpr char kProfitReportPath[] = "profit/profit-vs-expense";

using TradeStatisticsService = StatisticsService<SalesComparisonDto, kSalesReportPath>;
using PurchaseStatisticsService = StatisticsService<SalesComparisonDto, kPurchaseReportPath>;
using OutlayStatisticsService = StatisticsService<OutlayComparisonDto, kOutlayReportPath>;
using ProfitExpenseService = StatisticsService<ProfitVsExpenseReportDto, kProfitReportPath>;

}  // namespace kavsar::statistics
