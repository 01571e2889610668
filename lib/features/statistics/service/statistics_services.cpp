#include "features/statistics/service/statistics_services.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QStringList>

#include <boost/json.hpp>

namespace kavsar::statistics {

Q_LOGGING_CATEGORY(lcStatistics, "kavsar.statistics")

const QLoggingCategory& statisticsLog() {
    return lcStatistics();
}

namespace {

// A report is the body of a success: an error answer may carry a body that reads like one,
// and an HTML page or a body of another shape is the server's fault, never figures.
Accepts statisticsAccepts() {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    return accepts;
}

// Steps 1 to 6 of every report: the same request, the body logged, then read as the record.
template <typename Record>
QCoro::Task<Record> statisticsFetch(ApiClient& client, QString path, std::optional<QString> branchId,
                                    DateTimeRange range) {
    QCoro::Task<ServerAnswer> sending = sendRequest(
        client, ServerRequest::get(path, statisticsQuery(kBusinessIdSlot, branchId, range), statisticsAccepts()));
    const ServerAnswer answer = co_await sending;
    for (const QString& line : statisticsAnswerLines(answer.body()))
        qCDebug(lcStatistics).noquote() << line;
    co_return answer.read([&answer, &path] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError(path.toStdString(), "object", toolkit::json::kindName(answer.body()));
        return Record::fromJson(answer.body());
    });
}

}  // namespace

QueryItems statisticsQuery(const QString& businessId, const std::optional<QString>& branchId,
                           const DateTimeRange& range) {
    QueryItems query;
    query.append({QStringLiteral("businessId"), businessId});
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    query.append({QStringLiteral("startDate"), range.start.date().toString(QStringLiteral("yyyy-MM-dd"))});
    query.append({QStringLiteral("endDate"), range.end.date().toString(QStringLiteral("yyyy-MM-dd"))});
    return query;
}

QStringList statisticsAnswerLines(const boost::json::value& body) {
    return QString::fromStdString(toolkit::json::toIndentedText(body)).split(QLatin1Char('\n'));
}

template <typename Record, const char* Path>
QCoro::Task<Record> StatisticsService<Record, Path>::getReport(std::optional<QString> branchId, DateTimeRange range) {
    return statisticsFetch<Record>(m_client, QString::fromLatin1(Path), std::move(branchId), std::move(range));
}

template class StatisticsService<SalesComparisonDto, kSalesReportPath>;
template class StatisticsService<SalesComparisonDto, kPurchaseReportPath>;
template class StatisticsService<OutlayComparisonDto, kOutlayReportPath>;
template class StatisticsService<ProfitVsExpenseReportDto, kProfitReportPath>;

}  // namespace kavsar::statistics
