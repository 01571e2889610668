#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace kavsar {

// The statistics of one customer. Only the customer and the two totals are written.
struct CustomerInfoModel {
    CustomerTradeModel customerDto;
    double totalTradeSum = 0.0;
    double totalProfitSum = 0.0;
    qint64 totalTradeCount = 0;
    double averageTradeCheck = 0.0;
    double averageProfitPerTrade = 0.0;
    double churnRisk = 0.0;  // a fraction from 0 to 1
    double clv = 0.0;        // customer lifetime value
    std::optional<QDateTime> lastTradeDate;
    std::optional<qint64> rfmScore;  // a missing score stays none
    std::optional<QString> segment;  // any value in its text form
    double carshback = 0.0;          // the cashback balance

    static CustomerInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CustomerInfoModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CustomerInfoModel, (),
                      (customerDto, totalTradeSum, totalProfitSum, totalTradeCount, averageTradeCheck,
                       averageProfitPerTrade, churnRisk, clv, rfmScore, segment, carshback))

}  // namespace kavsar
