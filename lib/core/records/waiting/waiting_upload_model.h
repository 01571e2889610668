#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// A line of an order to create, and a line of an order as the orders screen reads it.
// The reader is lenient: texts take any value's text form, `subMeasurement` is true only
// for the JSON value true. `amount` is never sent.
struct WaitingProductDtoList {
    QString productName;
    std::optional<QString> productId;  // sent only when not none and not empty
    std::optional<QString> productTypePriceId;
    double quantity = 0.0;
    double totalPrice = 0.0;
    bool subMeasurement = false;
    QString measurementName;
    QString selectMeasurement;
    QString subMeasurementName;
    qint64 subMeasurementValue = 0;
    double salePrice = 0.0;
    double amount = 0.0;

    static WaitingProductDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const WaitingProductDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(WaitingProductDtoList, (),
                      (productName, productTypePriceId, quantity, totalPrice, subMeasurement, measurementName,
                       selectMeasurement, subMeasurementName, subMeasurementValue, salePrice, amount, productId))

// An order to create from the point of sale's cart. `deliveryId`, `deliveryDate` and
// `status` take no part in equality.
struct WaitingUploadModel {
    QString dollar;
    QString gross;
    QString branchId;
    std::optional<QString> customerId;  // none without a customer
    QString userId;
    QList<WaitingProductDtoList> waitingProductDtoList;
    QString description;
    double totalSum = 0.0;
    double advancePayment = 0.0;
    double quantity = 0.0;
    std::optional<QString> deliveryId;  // the car chosen for delivery
    QDateTime deliveryDate;             // written as "yyyy-MM-dd HH:mm:00" from its own fields
    QString status;                     // the workflow status the order starts in
    QString stepStatusId;

    boost::json::object toJson() const;
    bool operator==(const WaitingUploadModel& other) const;
};
BOOST_DESCRIBE_STRUCT(WaitingUploadModel, (),
                      (dollar, gross, branchId, customerId, userId, waitingProductDtoList, description, totalSum,
                       advancePayment, quantity, deliveryId, stepStatusId))

// "yyyy-MM-dd HH:mm:00" from the date-time's own calendar fields; seconds are never written.
QString formatDeliveryDate(const QDateTime& dateTime);

}  // namespace kavsar
