#pragma once

#include <QMap>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar {
struct CustomerTradeModel;
}

namespace kavsar::customers {

// One row of the paged customer list.
struct Customer {
    QString id;
    QString name;
    QString phoneNumber;
    QString telegram;
    double debt = 0.0;
    double dollarDebt = 0.0;
    double customerGroupPercent = 0.0;
    QString customerGroupName;
    double latitude = 0.0;
    double longitude = 0.0;

    bool operator==(const Customer&) const = default;
};

// One search result. The search answers with the group nested and without some fields,
// which read as "N/A" ("No Group" for the group).
struct CustomerModel {
    QString id;
    QString name;
    QString phoneNumber;
    QString telegram;
    QString customerGroupName;
    double customerGroupPercent = 0.0;
    double debt = 0.0;
    double dollarDebt = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    QMap<QString, QString> branchNames;

    static CustomerModel fromJson(const boost::json::value& value);
    static CustomerModel fromCustomer(const Customer& row);
    // The fields the list's card reads, in the paged row's shape.
    Customer toRow() const;

    bool operator==(const CustomerModel&) const = default;
};

Customer convertToCustomer(const CustomerTradeModel& record);

// "geo:" + latitude + "," + longitude, each in its shortest decimal form ("0.0" for none).
QString geoUri(double latitude, double longitude);

}  // namespace kavsar::customers
