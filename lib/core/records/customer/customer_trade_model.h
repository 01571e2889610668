#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// A customer as the point of sale lists and picks it; also the customer of a stored sale.
struct CustomerTradeModel {
    QString id;
    QString name;
    QString phoneNumber;
    QString telegram;
    QString description;
    QString toliqism;  // full name
    QString familya;   // surname
    std::optional<bool> sex;
    QString traderId;
    QString customerGroupId;
    QString customerGroupName;
    double customerGroupPercent = 0.0;
    QStringList branches;  // each element in its text form
    double debt = 0.0;
    double dollarDebt = 0.0;
    std::optional<QDateTime> payDate;  // the common date-time rule; written as ISO-8601 text
    qint64 birthday = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    QString address;
    bool lidCustomer = false;

    static CustomerTradeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CustomerTradeModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CustomerTradeModel, (),
                      (id, name, phoneNumber, telegram, description, toliqism, familya, sex, traderId, customerGroupId,
                       customerGroupName, customerGroupPercent, branches, debt, dollarDebt, payDate, birthday, latitude,
                       longitude, address, lidCustomer))

}  // namespace kavsar
