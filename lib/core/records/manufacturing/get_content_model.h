#pragma once

// A recipe without its lines (the list form), and one page of them.

#include "core/records/branch/branch_model.h"
#include "core/records/products/product_info.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// A recipe without its lines.
struct ContentModel {
    QString id;
    // Epoch milliseconds.
    qint64 createdAt = 0;
    // The empty branch when the server sends none.
    BranchModel branch;
    std::optional<ProductInfo> product;
    // The variant.
    std::optional<ProductInfo> productTypePrice;
    double quantity = 0.0;
    double cost = 0.0;
    bool costEachOne = false;
    double contentPrice = 0.0;
    double totalPrice = 0.0;

    static ContentModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentModel, (),
                      (id, createdAt, branch, product, productTypePrice, quantity, cost, costEachOne, contentPrice,
                       totalPrice))

// One page of GET "content/by-branch-pageable/{branchId}".
struct ContentModelPageable {
    QList<ContentModel> content;
    qint64 totalPages = 0;
    qint64 totalElements = 0;
    qint64 size = 0;
    qint64 number = 0;

    static ContentModelPageable fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentModelPageable&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentModelPageable, (), (content, totalPages, totalElements, size, number))

}  // namespace kavsar
