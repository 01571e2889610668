#pragma once

// The read-only view of one stored product: the product card, and the product part of sale,
// purchase, recipe and production lines.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/category/category_model.h"
#include "core/records/image/image_model.h"
#include "core/records/json/record_fields.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCT_INFO_FIELDS(FIELD)                                                       \
    FIELD(QString, id, {})                                                                      \
    /* Epoch milliseconds. */                                                                   \
    FIELD(qint64, createdAt, 0)                                                                 \
    FIELD(qint64, updateAt, 0)                                                                  \
    FIELD(QString, name, {})                                                                    \
    FIELD(double, salePrice, 0.0)                                                               \
    FIELD(double, salePriceDollar, 0.0)                                                         \
    FIELD(double, dueDate, 0.0)                                                                 \
    FIELD(bool, active, false)                                                                  \
    FIELD(double, profitPercent, 0.0)                                                           \
    FIELD(double, tax, 0.0)                                                                     \
    FIELD(double, buyPrice, 0.0)                                                                \
    FIELD(double, grossPrice, 0.0)                                                              \
    FIELD(double, grossPriceDollar, 0.0)                                                        \
    /* The wholesale quantity. */                                                               \
    FIELD(double, grossPriceMyControl, 0.0)                                                     \
    FIELD(double, buyPriceDollar, 0.0)                                                          \
    FIELD(bool, buyDollar, false)                                                               \
    FIELD(bool, saleDollar, false)                                                              \
    FIELD(bool, kpiPercent, false)                                                              \
    FIELD(double, kpi, 0.0)                                                                     \
    /* Epoch milliseconds, held as a decimal. */                                                \
    FIELD(double, expireDate, 0.0)                                                              \
    FIELD(QString, barcode, {})                                                                 \
    FIELD(double, minQuantity, 0.0)                                                             \
    FIELD(QString, type, {})                                                                    \
    FIELD(std::optional<BrandModel>, brand, {})                                                 \
    FIELD(std::optional<CategoryModel>, category, {})                                           \
    /* None when missing. */                                                                    \
    FIELD(std::optional<QString>, measurementName, {}, Kept, Unlisted)                          \
    FIELD(std::optional<ImageModel>, photo, {}, Kept, Unlisted)                                 \
    /* Empty text when read without them; none only in the empty record that stands in for a */ \
    /* missing product. */                                                                      \
    FIELD(std::optional<QString>, webCategoryId, {}, Kept, Unlisted)                            \
    FIELD(std::optional<QString>, webSubCategoryId, {}, Kept, Unlisted)                         \
    FIELD(QList<BranchModel>, branch, {}, Kept, Unlisted)                                       \
    FIELD(double, warehouseCount, 0.0, Kept, Unlisted)                                          \
    FIELD(double, quantity, 0.0, Kept, Unlisted)

// A stored product as the product card shows it. The unit name is read from
// "measurementName" but written under "measurement", so a written record reads back without it.
struct ProductInfo {
    KAVSAR_PRODUCT_INFO_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductInfo fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductInfo&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductInfo, (), KAVSAR_PRODUCT_INFO_FIELDS)

}  // namespace kavsar
