#pragma once

// One page of a product's stock movements.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

namespace kavsar {

#define KAVSAR_PRODUCT_AMOUNT_LIST_FIELDS(FIELD)                                   \
    FIELD(QString, name, {})                                                       \
    /* Epoch milliseconds. */                                                      \
    FIELD(qint64, date, 0)                                                         \
    /* The kind of movement as a server word ("SOTILDI", "XARID QILINDI", ...). */ \
    FIELD(QString, description, {})                                                \
    FIELD(QString, measurement, {})                                                \
    FIELD(double, amount, 0.0)                                                     \
    /* A stock-taking line. */                                                     \
    FIELD(bool, revision, false)                                                   \
    FIELD(double, revisionAmount, 0.0)

// One stock movement.
struct ProductAmountList {
    KAVSAR_PRODUCT_AMOUNT_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductAmountList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductAmountList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductAmountList, (), KAVSAR_PRODUCT_AMOUNT_LIST_FIELDS)

#define KAVSAR_PRODUCT_AMOUNT_MODEL_FIELDS(FIELD) \
    FIELD(qint64, totalItem, 0)                   \
    FIELD(qint64, totalPage, 0)                   \
    FIELD(qint64, currentPage, 0)                 \
    FIELD(QList<ProductAmountList>, aboutDtoList, {})

// One page of GET "productAbout/amount/{productId}".
struct ProductAmountModel {
    KAVSAR_PRODUCT_AMOUNT_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductAmountModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductAmountModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductAmountModel, (), KAVSAR_PRODUCT_AMOUNT_MODEL_FIELDS)

}  // namespace kavsar
