#include "features/seller_dashboard/service/trader_stats.h"

#include "core/api_client/api_client.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::seller_dashboard {

TraderStats TraderStats::fromJson(const boost::json::value& value) {
    return toolkit::json::readDescribed<TraderStats>(value, "trader-stats");
}

QCoro::Task<TraderStats> fetchTraderStats(ApiClient& apiClient, QString userId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("trade/trader-stats/") + pathSegment(userId));
    auto fetching = apiClient.fetchObject<TraderStats>(std::move(request));
    const TraderStats stats = co_await fetching;
    co_return stats;
}

}  // namespace kavsar::seller_dashboard
