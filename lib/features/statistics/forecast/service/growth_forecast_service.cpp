#include "features/statistics/forecast/service/growth_forecast_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "features/statistics/service/statistics_services.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::statistics {

namespace {

Q_LOGGING_CATEGORY(lcGrowthForecast, "kavsar.statistics.forecast")

}  // namespace

QCoro::Task<GrowthForecastModel> GrowthForecastService::fetchGrowthForecast(std::optional<QString> branchId,
                                                                            QString period) {
    QCoro::Task<QString> readingBusiness = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingBusiness;
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    query.append({QStringLiteral("period"), period});
    HttpRequest request = apiRequest("GET", QStringLiteral("/growth-forecast"), std::move(query));
    // A refusal's body is an error message, not figures: read as a record it would show zeros
    // as if the business had stood still.
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        response = co_await sending;
    } catch (...) {
        rethrowJudged(accepts);
    }
    for (const QString& line : statisticsAnswerLines(response.data))
        qCDebug(lcGrowthForecast).noquote() << line;
    const ServerAnswer answer = judgeAnswer(std::move(response), accepts);
    co_return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(answer.body()));
        return GrowthForecastModel::fromJson(answer.body());
    });
}

}  // namespace kavsar::statistics
