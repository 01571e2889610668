#pragma once

// The read-only view of one stored product: the product card, and the product part of sale,
// purchase, recipe and production lines.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/category/category_model.h"
#include "core/records/image/image_model.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// A stored product as the product card shows it. The unit name is read from
// "measurementName" but written under "measurement", so a written record reads back without it.
struct ProductInfo {
    QString id;
    // Epoch milliseconds.
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString name;
    double salePrice = 0.0;
    double salePriceDollar = 0.0;
    double dueDate = 0.0;
    bool active = false;
    double profitPercent = 0.0;
    double tax = 0.0;
    double buyPrice = 0.0;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;
    // The wholesale quantity.
    double grossPriceMyControl = 0.0;
    double buyPriceDollar = 0.0;
    bool buyDollar = false;
    bool saleDollar = false;
    bool kpiPercent = false;
    double kpi = 0.0;
    // Epoch milliseconds, held as a decimal.
    double expireDate = 0.0;
    QString barcode;
    double minQuantity = 0.0;
    QString type;
    std::optional<BrandModel> brand;
    std::optional<CategoryModel> category;
    // None when missing.
    std::optional<QString> measurementName;
    std::optional<ImageModel> photo;
    // Empty text when read without them; none only in the empty record that stands in for a
    // missing product.
    std::optional<QString> webCategoryId;
    std::optional<QString> webSubCategoryId;
    QList<BranchModel> branch;
    double warehouseCount = 0.0;
    double quantity = 0.0;

    static ProductInfo fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductInfo, (),
                      (id, createdAt, updateAt, name, salePrice, salePriceDollar, dueDate, active, profitPercent, tax,
                       buyPrice, grossPrice, grossPriceDollar, grossPriceMyControl, buyPriceDollar, buyDollar,
                       saleDollar, kpiPercent, kpi, expireDate, barcode, minQuantity, type, brand, category))

}  // namespace kavsar
