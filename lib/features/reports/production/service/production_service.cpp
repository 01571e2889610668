#include "features/reports/production/service/production_service.h"

#include "core/api_client/api_client.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcProductionService, "kavsar.reports.production")

QueryItems summaryQuery(const QString& businessId, const std::optional<QString>& branchId,
                        const std::optional<QString>& startDate, const std::optional<QString>& endDate, int page) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    if (startDate)
        query.append({QStringLiteral("startDate"), *startDate});
    if (endDate)
        query.append({QStringLiteral("endDate"), *endDate});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(ProductionService::kPageSize)});
    return query;
}

ProductionSummaryResponseDto readPage(const HttpResponse& response) {
    if (!response.data.is_object())
        throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(response.data));
    return ProductionSummaryResponseDto::fromJson(response.data);
}

}  // namespace

const QString ProductionReportError::kPrefix = QStringLiteral("Ishlab chiqarish xisobotini olishda xato: ");

ProductionReportError::ProductionReportError(const QString& cause)
    : std::runtime_error((kPrefix + cause).toStdString()), m_cause(cause) {}

QCoro::Task<ProductionSummaryResponseDto> ProductionService::fetchProductionSummary(std::optional<QString> branchId,
                                                                                   std::optional<QString> startDate,
                                                                                   std::optional<QString> endDate,
                                                                                   int page) {
    QString cause;
    try {
        QCoro::Task<QString> readingBusiness = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await readingBusiness;
        QCoro::Task<std::optional<AccessToken>> readingToken = m_client.currentToken();
        const std::optional<AccessToken> token = co_await readingToken;
        HttpRequest request = apiRequest("GET", QStringLiteral("/production/summary"),
                                         summaryQuery(businessId, branchId, startDate, endDate, page));
        request.setHeader("Authorization", "Bearer " + (token ? token->accessToken : QString()).toUtf8());
        request.setHeader("Content-Type", "application/json");
        request.setHeader("Accept", "application/json");
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        co_return readPage(response);
    } catch (const HttpFailure& failure) {
        cause = failure.message();
        qCWarning(lcProductionService).noquote() << "ProductionService xatosi:" << cause;
        if (failure.response()) {
            qCWarning(lcProductionService).noquote() << QString::fromUtf8(failure.response()->raw.left(2000));
            qCWarning(lcProductionService).noquote() << "Status kodi:" << failure.response()->status;
        }
    } catch (const std::exception& error) {
        cause = QString::fromUtf8(error.what());
        qCWarning(lcProductionService).noquote() << "ProductionService xatosi:" << cause;
    }
    throw ProductionReportError(cause);
}

}  // namespace kavsar::reports
