#pragma once

#include "features/statistics/forecast/models/growth_forecast_model.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::statistics {

// Every failure of the forecast: "Failed to fetch growth forecast: " and the cause's text.
class GrowthForecastError : public std::runtime_error {
public:
    explicit GrowthForecastError(const QString& cause);
    QString message() const { return QString::fromStdString(what()); }
};

class GrowthForecastService {
public:
    explicit GrowthForecastService(ApiClient& client) : m_client(client) {}

    // GET "/growth-forecast" with "businessId", "branchId" (only when given) and "period"
    // ("7d", "1m", "3m", "6m" or "1y"). The body is the record; an answer outside 200..299
    // is a failure ("status 404").
    QCoro::Task<GrowthForecastModel> fetchGrowthForecast(std::optional<QString> branchId, QString period);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::statistics
