#include "core/records/products/product_type_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductType ProductType::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductType");
    ProductType m;
    m.id = r.text("id");
    m.name = r.text("name");
    return m;
}

boost::json::object ProductType::toJson() const {
    boost::json::object o;
    o.reserve(2);
    put(o, "id", id);
    put(o, "name", name);
    return o;
}

ProductTypeModel ProductTypeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductTypeModel");
    ProductTypeModel m;
    m.productTypeId = r.text("productTypeId");
    m.name = r.text("name");
    m.businessId = r.text("businessId");
    m.values = r.list<ProductType>("values");
    return m;
}

boost::json::object ProductTypeModel::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "productTypeId", productTypeId);
    put(o, "name", name);
    put(o, "businessId", businessId);
    put(o, "values", values);
    return o;
}

boost::json::object ProductTypeUpload::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "businessId", businessId);
    put(o, "name", name);
    put(o, "values", values);
    return o;
}

ProductTypeUpload ProductTypeUpload::copyWith(const Changes& changes) const {
    ProductTypeUpload copy = *this;
    takeChange(copy.businessId, changes.businessId);
    takeChange(copy.name, changes.name);
    takeChange(copy.values, changes.values);
    return copy;
}

}  // namespace kavsar
