#pragma once

#include "core/records/json/json_converters.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One line of a sale in a customer's sales history. Its numbers keep the JSON kind they
// arrived in and are written back in it.
struct ProductCutomerDtoList {
    QString productName;
    QString attachmentId;  // the product's image
    JsonNumber productCount = qint64{0};
    QString measurementName;
    JsonNumber totalSalePrice = qint64{0};

    static ProductCutomerDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
};

// One entry of a customer's sales history. `invoice` is not sent; `tradeBacking`,
// `currentDebt2` and `invoice` take no part in equality.
struct CustomerTradeInfoModel {
    qint64 createAt = 0;
    QList<ProductCutomerDtoList> productCutomerDtoList;
    double totalSumma = 0.0;
    bool trade = false;
    bool paid = false;
    bool tradeBacking = false;
    std::optional<QString> paymentStatus;
    double currentDebt = 0.0;
    double currentDebt2 = 0.0;
    std::optional<double> oldDebt;
    double poidSum = 0.0;       // the paid sum
    double customerQarz = 0.0;  // the customer's debt
    std::optional<QString> tradeDescription;
    std::optional<QString> paidDescription;
    double discountSum = 0.0;
    std::optional<QString> invoice;

    static CustomerTradeInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    // The lines are compared field by field.
    bool operator==(const CustomerTradeInfoModel& other) const;
};
BOOST_DESCRIBE_STRUCT(CustomerTradeInfoModel, (),
                      (createAt, productCutomerDtoList, totalSumma, trade, paid, tradeBacking, paymentStatus,
                       currentDebt, currentDebt2, oldDebt, poidSum, customerQarz, tradeDescription, paidDescription,
                       discountSum))

}  // namespace kavsar
