#include "core/records/products/product_amount.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductAmountList ProductAmountList::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductAmountList");
    ProductAmountList m;
    m.name = r.text("name");
    m.date = r.integer("date");
    m.description = r.text("description");
    m.measurement = r.text("measurement");
    m.amount = r.decimal("amount");
    m.revision = r.boolean("revision");
    m.revisionAmount = r.decimal("revisionAmount");
    return m;
}

boost::json::object ProductAmountList::toJson() const {
    boost::json::object o;
    o.reserve(7);
    put(o, "name", name);
    put(o, "date", date);
    put(o, "description", description);
    put(o, "measurement", measurement);
    put(o, "amount", amount);
    put(o, "revision", revision);
    put(o, "revisionAmount", revisionAmount);
    return o;
}

ProductAmountModel ProductAmountModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductAmountModel");
    ProductAmountModel m;
    m.totalItem = r.integer("totalItem");
    m.totalPage = r.integer("totalPage");
    m.currentPage = r.integer("currentPage");
    m.aboutDtoList = r.list<ProductAmountList>("aboutDtoList");
    return m;
}

boost::json::object ProductAmountModel::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "totalItem", totalItem);
    put(o, "totalPage", totalPage);
    put(o, "currentPage", currentPage);
    put(o, "aboutDtoList", aboutDtoList);
    return o;
}

}  // namespace kavsar
