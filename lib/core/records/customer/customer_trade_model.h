#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

#define KAVSAR_CUSTOMER_TRADE_MODEL_FIELDS(FIELD)                                                          \
    FIELD(QString, id, {})                                                                                 \
    FIELD(QString, name, {})                                                                               \
    FIELD(QString, phoneNumber, {})                                                                        \
    FIELD(QString, telegram, {})                                                                           \
    FIELD(QString, description, {})                                                                        \
    FIELD(QString, toliqism, {}) /* full name */                                                           \
    FIELD(QString, familya, {})  /* surname */                                                             \
    FIELD(std::optional<bool>, sex, {})                                                                    \
    FIELD(QString, traderId, {})                                                                           \
    FIELD(QString, customerGroupId, {})                                                                    \
    FIELD(QString, customerGroupName, {})                                                                  \
    FIELD(double, customerGroupPercent, 0.0)                                                               \
    FIELD(QStringList, branches, {}) /* each element in its text form */                                   \
    FIELD(double, debt, 0.0)                                                                               \
    FIELD(double, dollarDebt, 0.0)                                                                         \
    FIELD(std::optional<QDateTime>, payDate, {}) /* the common date-time rule; written as ISO-8601 text */ \
    FIELD(qint64, birthday, 0)                                                                             \
    FIELD(double, latitude, 0.0)                                                                           \
    FIELD(double, longitude, 0.0)                                                                          \
    FIELD(QString, address, {})                                                                            \
    FIELD(bool, lidCustomer, false)

// A customer as the point of sale lists and picks it; also the customer of a stored sale.
struct CustomerTradeModel {
    KAVSAR_CUSTOMER_TRADE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CustomerTradeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CustomerTradeModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CustomerTradeModel, (), KAVSAR_CUSTOMER_TRADE_MODEL_FIELDS)

}  // namespace kavsar
