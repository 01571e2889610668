#pragma once

// A production run in the list form, and one page of them.

#include "core/records/branch/branch_model.h"
#include "core/records/products/product_info.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// A production run in the list form.
struct ProductionModel {
    QString id;
    // Epoch milliseconds, as is the date.
    qint64 createdAt = 0;
    // The empty branch when the server sends none.
    BranchModel branch;
    std::optional<ProductInfo> product;
    std::optional<ProductInfo> productTypePrice;
    qint64 date = 0;
    double totalQuantity = 0.0;
    double taskPrice = 0.0;
    double quantity = 0.0;
    qint64 invalid = 0;
    double totalPrice = 0.0;
    double contentPrice = 0.0;
    double cost = 0.0;
    bool costEachOne = false;
    bool done = false;
    QString description;
    QString status;

    static ProductionModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionModel, (),
                      (id, createdAt, branch, product, productTypePrice, date, totalQuantity, taskPrice, quantity,
                       invalid, totalPrice, contentPrice, cost, costEachOne, done, description, status))

// One page of GET "production/by-branch/{branchId}".
struct ProductionModelPageable {
    qint64 totalItems = 0;
    QList<ProductionModel> getAllProduction;
    qint64 totalPages = 0;
    qint64 currentPage = 0;

    static ProductionModelPageable fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionModelPageable&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionModelPageable, (), (totalItems, getAllProduction, totalPages, currentPage))

}  // namespace kavsar
