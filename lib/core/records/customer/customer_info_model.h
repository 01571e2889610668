#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_CUSTOMER_INFO_MODEL_FIELDS(FIELD)                                \
    FIELD(CustomerTradeModel, customerDto, {})                                  \
    FIELD(double, totalTradeSum, 0.0)                                           \
    FIELD(double, totalProfitSum, 0.0)                                          \
    FIELD(qint64, totalTradeCount, 0)                                           \
    FIELD(double, averageTradeCheck, 0.0)                                       \
    FIELD(double, averageProfitPerTrade, 0.0)                                   \
    FIELD(double, churnRisk, 0.0) /* a fraction from 0 to 1 */                  \
    FIELD(double, clv, 0.0)       /* customer lifetime value */                 \
    FIELD(std::optional<QDateTime>, lastTradeDate, {}, Kept, Unlisted)          \
    FIELD(std::optional<qint64>, rfmScore, {}) /* a missing score stays none */ \
    FIELD(std::optional<QString>, segment, {}) /* any value in its text form */ \
    FIELD(double, carshback, 0.0)              /* the cashback balance */

// The statistics of one customer. Only the customer and the two totals are written.
struct CustomerInfoModel {
    KAVSAR_CUSTOMER_INFO_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CustomerInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CustomerInfoModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CustomerInfoModel, (), KAVSAR_CUSTOMER_INFO_MODEL_FIELDS)

}  // namespace kavsar
