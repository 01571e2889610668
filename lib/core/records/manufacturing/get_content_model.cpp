#include "core/records/manufacturing/get_content_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ContentModel ContentModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ContentModel");
    ContentModel m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.branch = r.record<BranchModel>("branch");
    m.product = r.optional<ProductInfo>("product");
    m.productTypePrice = r.optional<ProductInfo>("productTypePrice");
    m.quantity = r.decimal("quantity");
    m.cost = r.decimal("cost");
    m.costEachOne = r.boolean("costEachOne");
    m.contentPrice = r.decimal("contentPrice");
    m.totalPrice = r.decimal("totalPrice");
    return m;
}

boost::json::object ContentModel::toJson() const {
    boost::json::object o;
    o.reserve(10);
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "branch", branch);
    put(o, "product", product);
    put(o, "productTypePrice", productTypePrice);
    put(o, "quantity", quantity);
    put(o, "cost", cost);
    put(o, "costEachOne", costEachOne);
    put(o, "contentPrice", contentPrice);
    put(o, "totalPrice", totalPrice);
    return o;
}

ContentModelPageable ContentModelPageable::fromJson(const boost::json::value& value) {
    const Reader r(value, "ContentModelPageable");
    ContentModelPageable m;
    m.content = r.list<ContentModel>("content");
    m.totalPages = r.integer("totalPages");
    m.totalElements = r.integer("totalElements");
    m.size = r.integer("size");
    m.number = r.integer("number");
    return m;
}

boost::json::object ContentModelPageable::toJson() const {
    boost::json::object o;
    o.reserve(5);
    put(o, "content", content);
    put(o, "totalPages", totalPages);
    put(o, "totalElements", totalElements);
    put(o, "size", size);
    put(o, "number", number);
    return o;
}

}  // namespace kavsar
