#pragma once

#include <QCoroTask>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

namespace kavsar {
class ApiClient;
}

namespace kavsar::seller_dashboard {

// The seller's own figures; a missing value reads as 0.
struct TraderStats {
    qint64 tradeCount = 0;
    double totalSum = 0;
    double avgCheck = 0;

    static TraderStats fromJson(const boost::json::value& value);
    bool operator==(const TraderStats&) const = default;
};
BOOST_DESCRIBE_STRUCT(TraderStats, (), (tradeCount, totalSum, avgCheck))

// GET "trade/trader-stats/" + the user id: the "object" of the answer.
QCoro::Task<TraderStats> fetchTraderStats(ApiClient& apiClient, QString userId);

}  // namespace kavsar::seller_dashboard
