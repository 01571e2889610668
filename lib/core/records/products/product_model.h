#pragma once

// One product of the catalogue's paged list.

#include "core/records/branch/branch_model.h"
#include "core/records/json/record_fields.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCT_MODEL_FIELDS(FIELD)          \
    FIELD(QString, productId, {})                   \
    FIELD(QString, productName, {})                 \
    FIELD(QList<BranchModel>, branch, {})           \
    FIELD(double, buyPrice, 0.0)                    \
    FIELD(double, salePrice, 0.0)                   \
    /* Shown as the unit label after the amount. */ \
    FIELD(QString, measurementId, {})               \
    FIELD(QString, barcode, {})                     \
    FIELD(QString, photoId, {})                     \
    /* Stock on hand. */                            \
    FIELD(double, amount, 0.0)                      \
    FIELD(QString, brandName, {})                   \
    FIELD(double, minQuantity, 0.0)                 \
    FIELD(double, grossPriceControl, 0.0)           \
    /* Epoch milliseconds. */                       \
    FIELD(qint64, expiredDate, 0)                   \
    /* The category's name. */                      \
    FIELD(QString, category, {})                    \
    FIELD(double, buyPriceDollar, 0.0)              \
    FIELD(bool, buyDollar, false)                   \
    FIELD(double, salePriceDollar, 0.0)             \
    FIELD(bool, saleDollar, false)                  \
    FIELD(double, grossPrice, 0.0)                  \
    FIELD(double, grossPriceDollar, 0.0)            \
    FIELD(bool, grossPricePermission, false)        \
    FIELD(double, kpi, 0.0)                         \
    /* None when the server leaves it out. */       \
    FIELD(std::optional<bool>, isGlobal, {})

// One product of the catalogue's list. Its numbers are read leniently: a number, a numeric
// text (decimal point or comma) or anything else, which counts as 0; the date takes a number
// or a text of digits.
struct ProductModel {
    KAVSAR_PRODUCT_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductModel, (), KAVSAR_PRODUCT_MODEL_FIELDS)

}  // namespace kavsar
