#include "features/statistics/forecast/service/growth_forecast_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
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
    QueryItems query{{QStringLiteral("businessId"), kBusinessIdSlot}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    query.append({QStringLiteral("period"), period});
    // A refusal's body is an error message, not figures: read as a record it would show zeros
    // as if the business had stood still.
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, ServerRequest::get(QStringLiteral("/growth-forecast"), std::move(query), accepts));
    const ServerAnswer answer = co_await sending;
    for (const QString& line : statisticsAnswerLines(answer.body()))
        qCDebug(lcGrowthForecast).noquote() << line;
    co_return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(answer.body()));
        return GrowthForecastModel::fromJson(answer.body());
    });
}

}  // namespace kavsar::statistics
