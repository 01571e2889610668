#include "core/records/products/product_pageable.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductPageable ProductPageable::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductPageable");
    ProductPageable m;
    m.totalItems = r.integer("totalItems");
    m.totalPages = r.integer("totalPages");
    m.productList = r.list<ProductModel>("product_list");
    m.currentPage = r.integer("currentPage");
    return m;
}

boost::json::object ProductPageable::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "totalItems", totalItems);
    put(o, "totalPages", totalPages);
    put(o, "product_list", productList);
    put(o, "currentPage", currentPage);
    return o;
}

}  // namespace kavsar
