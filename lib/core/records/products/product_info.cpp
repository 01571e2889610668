#include "core/records/products/product_info.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

ProductInfo ProductInfo::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductInfo");
    ProductInfo m;
    readFields(r, m);
    m.measurementName = r.optional<QString>("measurementName");
    m.photo = r.optional<ImageModel>("photo");
    m.webCategoryId = r.text("webCategoryId");
    m.webSubCategoryId = r.text("webSubCategoryId");
    m.branch = r.list<BranchModel>("branch");
    m.warehouseCount = r.decimal("warehouseCount");
    m.quantity = r.decimal("quantity");
    return m;
}

boost::json::object ProductInfo::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "measurement", measurementName);
    put(o, "photo", photo);
    put(o, "branch", branch);
    put(o, "warehouseCount", warehouseCount);
    put(o, "quantity", quantity);
    put(o, "webCategoryId", webCategoryId);
    put(o, "webSubCategoryId", webSubCategoryId);
    return o;
}

}  // namespace kavsar
