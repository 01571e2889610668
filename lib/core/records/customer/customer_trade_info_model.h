#pragma once

#include "core/records/json/json_converters.h"
#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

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

#define KAVSAR_CUSTOMER_TRADE_INFO_MODEL_FIELDS(FIELD)             \
    FIELD(qint64, createAt, 0)                                     \
    FIELD(QList<ProductCutomerDtoList>, productCutomerDtoList, {}) \
    FIELD(double, totalSumma, 0.0)                                 \
    FIELD(bool, trade, false)                                      \
    FIELD(bool, paid, false)                                       \
    FIELD(bool, tradeBacking, false)                               \
    FIELD(std::optional<QString>, paymentStatus, {})               \
    FIELD(double, currentDebt, 0.0)                                \
    FIELD(double, currentDebt2, 0.0)                               \
    FIELD(std::optional<double>, oldDebt, {})                      \
    FIELD(double, poidSum, 0.0)      /* the paid sum */            \
    FIELD(double, customerQarz, 0.0) /* the customer's debt */     \
    FIELD(std::optional<QString>, tradeDescription, {})            \
    FIELD(std::optional<QString>, paidDescription, {})             \
    FIELD(double, discountSum, 0.0)                                \
    FIELD(std::optional<QString>, invoice, {}, Kept, Unlisted)

// One entry of a customer's sales history. `invoice` is not sent; `tradeBacking`,
// `currentDebt2` and `invoice` take no part in equality.
struct CustomerTradeInfoModel {
    KAVSAR_CUSTOMER_TRADE_INFO_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CustomerTradeInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    // The lines are compared field by field.
    bool operator==(const CustomerTradeInfoModel& other) const;
};
KAVSAR_DESCRIBE_FIELDS(CustomerTradeInfoModel, (), KAVSAR_CUSTOMER_TRADE_INFO_MODEL_FIELDS)

}  // namespace kavsar
