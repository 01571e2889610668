#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/json/record_fields.h"
#include "core/records/payment/payment_status_model.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_TRADER_FIELDS(FIELD) \
    FIELD(QString, id, {})          \
    FIELD(QString, username, {})    \
    FIELD(QString, firstName, {})   \
    FIELD(QString, lastName, {})    \
    FIELD(QString, phoneNumber, {})

// The seller named in a sale header.
struct Trader {
    KAVSAR_TRADER_FIELDS(KAVSAR_RECORD_MEMBER)

    static Trader fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Trader&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(Trader, (), KAVSAR_TRADER_FIELDS)

#define KAVSAR_TRADE_CONTENT_FIELDS(FIELD)                                                         \
    FIELD(QString, id, {})                                                                         \
    FIELD(qint64, updateAt, 0)                                                                     \
    FIELD(Trader, trader, {})                                                                      \
    FIELD(std::optional<CustomerTradeModel>, customer, {})                                         \
    FIELD(BranchModel, branch, {})                                                                 \
    FIELD(PaymentStatusModel, paymentStatus, {})                                                   \
    FIELD(PayMethodModel, payMethod, {})                                                           \
    FIELD(qint64, payDate, 0)                                                                      \
    FIELD(double, totalSum, 0.0)                                                                   \
    FIELD(double, paidSum, 0.0)                                                                    \
    FIELD(double, paidSumDollar, 0.0)                                                              \
    FIELD(double, debtSum, 0.0)                                                                    \
    FIELD(double, debtSumDollar, 0.0)                                                              \
    FIELD(double, totalProfit, 0.0)                                                                \
    FIELD(QString, dollar, {})                                                                     \
    FIELD(QString, gross, {})                                                                      \
    FIELD(std::optional<QString>, invoice, {}) /* any value in its text form: 1024 gives "1024" */ \
    FIELD(bool, backing, false)                                                                    \
    FIELD(QString, tradeDescription, {})                                                           \
    FIELD(bool, differentPayment, false)                                                           \
    FIELD(bool, canEdit, false)

// The header of one stored sale.
struct TradeContent {
    KAVSAR_TRADE_CONTENT_FIELDS(KAVSAR_RECORD_MEMBER)

    static TradeContent fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeContent&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TradeContent, (), KAVSAR_TRADE_CONTENT_FIELDS)

#define KAVSAR_TRADE_MODEL_FIELDS(FIELD)    \
    FIELD(QList<TradeContent>, content, {}) \
    FIELD(qint64, number, 0)                \
    FIELD(qint64, totalPages, 0)            \
    FIELD(qint64, totalElements, 0)

// One page of sale headers.
struct TradeModel {
    KAVSAR_TRADE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static TradeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TradeModel, (), KAVSAR_TRADE_MODEL_FIELDS)

}  // namespace kavsar
