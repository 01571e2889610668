#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

namespace kavsar {

// A line of an order as listed for a branch. `subMeasurementName` is taken as whatever JSON
// value the server sends (a number stays a number) and written back unchanged.
struct WaitingProductGetDtoList {
    QString productId;
    QString productTypePriceId;
    QString type;
    QString productName;
    QString measurement;
    boost::json::value subMeasurementName = boost::json::string();
    double subMeasurementValue = 0.0;
    bool subMeasurement = false;
    double salePrice = 0.0;
    double quantity = 0.0;
    double totalPrice = 0.0;
    double amount = 0.0;

    static WaitingProductGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const WaitingProductGetDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(WaitingProductGetDtoList, (),
                      (productId, productTypePriceId, type, productName, measurement, subMeasurementName,
                       subMeasurementValue, subMeasurement, salePrice, quantity, totalPrice, amount))

// An order (a sale put aside for later delivery) as listed for a branch.
struct WaitingModel {
    QString id;
    QString userId;
    QString customerId;
    QString dollar;
    QString gross;
    qint64 totalSum = 0;  // the server's decimal loses its fraction
    double advancePayment = 0.0;
    double quantity = 0.0;
    QString description;
    QList<WaitingProductGetDtoList> waitingProductGetDtoList;

    static WaitingModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const WaitingModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(WaitingModel, (),
                      (id, userId, customerId, dollar, gross, totalSum, advancePayment, quantity, description,
                       waitingProductGetDtoList))

}  // namespace kavsar
