#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/payment/payment_status_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The seller named in a sale header.
struct Trader {
    QString id;
    QString username;
    QString firstName;
    QString lastName;
    QString phoneNumber;

    static Trader fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Trader&) const = default;
};
BOOST_DESCRIBE_STRUCT(Trader, (), (id, username, firstName, lastName, phoneNumber))

// The header of one stored sale.
struct TradeContent {
    QString id;
    qint64 updateAt = 0;
    Trader trader;
    std::optional<CustomerTradeModel> customer;
    BranchModel branch;
    PaymentStatusModel paymentStatus;
    PayMethodModel payMethod;
    qint64 payDate = 0;
    double totalSum = 0.0;
    double paidSum = 0.0;
    double paidSumDollar = 0.0;
    double debtSum = 0.0;
    double debtSumDollar = 0.0;
    double totalProfit = 0.0;
    QString dollar;
    QString gross;
    std::optional<QString> invoice;  // any value in its text form: 1024 gives "1024"
    bool backing = false;
    QString tradeDescription;
    bool differentPayment = false;
    bool canEdit = false;

    static TradeContent fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeContent&) const = default;
};
BOOST_DESCRIBE_STRUCT(TradeContent, (),
                      (id, updateAt, trader, customer, branch, paymentStatus, payMethod, payDate, totalSum, paidSum,
                       paidSumDollar, debtSum, debtSumDollar, totalProfit, dollar, gross, invoice, backing,
                       tradeDescription, differentPayment, canEdit))

// One page of sale headers.
struct TradeModel {
    QList<TradeContent> content;
    qint64 number = 0;
    qint64 totalPages = 0;
    qint64 totalElements = 0;

    static TradeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(TradeModel, (), (content, number, totalPages, totalElements))

}  // namespace kavsar
