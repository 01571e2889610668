#pragma once

// One page of the business's product list.

#include "core/records/products/product_model.h"

#include "toolkit/json/json.h"

#include <QList>

namespace kavsar {

// One page of GET "product/get-by-business-pageable/{businessId}".
struct ProductPageable {
    qint64 totalItems = 0;
    qint64 totalPages = 0;
    // Key "product_list".
    QList<ProductModel> productList;
    qint64 currentPage = 0;

    static ProductPageable fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductPageable&) const = default;
};

}  // namespace kavsar
