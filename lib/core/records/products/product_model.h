#pragma once

// One product of the catalogue's paged list.

#include "core/records/branch/branch_model.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One product of the catalogue's list. Its numbers are read leniently: a number, a numeric
// text (decimal point or comma) or anything else, which counts as 0; the date takes a number
// or a text of digits.
struct ProductModel {
    QString productId;
    QString productName;
    QList<BranchModel> branch;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    // Shown as the unit label after the amount.
    QString measurementId;
    QString barcode;
    QString photoId;
    // Stock on hand.
    double amount = 0.0;
    QString brandName;
    double minQuantity = 0.0;
    double grossPriceControl = 0.0;
    // Epoch milliseconds.
    qint64 expiredDate = 0;
    // The category's name.
    QString category;
    double buyPriceDollar = 0.0;
    bool buyDollar = false;
    double salePriceDollar = 0.0;
    bool saleDollar = false;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;
    bool grossPricePermission = false;
    double kpi = 0.0;
    // None when the server leaves it out.
    std::optional<bool> isGlobal;

    static ProductModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductModel, (),
                      (productId, productName, branch, buyPrice, salePrice, measurementId, barcode, photoId, amount,
                       brandName, minQuantity, grossPriceControl, expiredDate, category, buyPriceDollar, buyDollar,
                       salePriceDollar, saleDollar, grossPrice, grossPriceDollar, grossPricePermission, kpi, isGlobal))

}  // namespace kavsar
