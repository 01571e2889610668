#pragma once

#include "core/page_fwd.h"
#include "features/statistics/forecast/models/growth_forecast_model.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar::statistics {

class GrowthForecastService {
public:
    explicit GrowthForecastService(ApiClient& client) : m_client(client) {}

    // GET "/growth-forecast" with "businessId", "branchId" (only when given) and "period"
    // ("7d", "1m", "3m", "6m" or "1y"). The body of a success is the record; anything else
    // fails as the layer judges it (core/api_client/server_call.h), never as a record of zeros.
    QCoro::Task<GrowthForecastModel> fetchGrowthForecast(std::optional<QString> branchId, QString period);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::statistics
