#include "features/statistics/forecast/service/growth_forecast_service.h"

#include "core/api_client/api_client.h"
#include "features/statistics/service/statistics_services.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::statistics {

namespace {

Q_LOGGING_CATEGORY(lcGrowthForecast, "kavsar.statistics.forecast")

}  // namespace

GrowthForecastError::GrowthForecastError(const QString& cause)
    : std::runtime_error((QStringLiteral("Failed to fetch growth forecast: ") + cause).toStdString()) {}

QCoro::Task<GrowthForecastModel> GrowthForecastService::fetchGrowthForecast(std::optional<QString> branchId,
                                                                            QString period) {
    QString cause;
    try {
        QCoro::Task<QString> readingBusiness = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await readingBusiness;
        QueryItems query{{QStringLiteral("businessId"), businessId}};
        if (branchId)
            query.append({QStringLiteral("branchId"), *branchId});
        query.append({QStringLiteral("period"), period});
        HttpRequest request = apiRequest("GET", QStringLiteral("/growth-forecast"), std::move(query));
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        for (const QString& line : statisticsAnswerLines(response.data))
            qCDebug(lcGrowthForecast).noquote() << line;
        // A refusal's body is an error message, not figures: read as a record it would show
        // zeros as if the business had stood still.
        if (response.status < 200 || response.status > 299)
            throw std::runtime_error("status " + std::to_string(response.status));
        if (!response.data.is_object())
            throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(response.data));
        co_return GrowthForecastModel::fromJson(response.data);
    } catch (const std::exception& error) {
        cause = QString::fromUtf8(error.what());
    }
    throw GrowthForecastError(cause);
}

}  // namespace kavsar::statistics
