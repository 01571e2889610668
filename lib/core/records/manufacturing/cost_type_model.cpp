#include "core/records/manufacturing/cost_type_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

GetLessProduct GetLessProduct::fromJson(const boost::json::value& value) {
    const Reader r(value, "GetLessProduct");
    GetLessProduct m;
    m.id = r.optional<QString>("id");
    m.name = r.text("name");
    m.branchId = r.text("branchId");
    return m;
}

boost::json::object GetLessProduct::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "id", id);
    put(o, "name", name);
    put(o, "branchId", branchId);
    return o;
}

GetLessProduct GetLessProduct::copyWith(const Changes& changes) const {
    GetLessProduct copy = *this;
    takeChange(copy.name, changes.name);
    takeChange(copy.branchId, changes.branchId);
    return copy;
}

CostTypeModel CostTypeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "CostTypeModel");
    CostTypeModel m;
    m.totalItem = r.integer("totalItem");
    m.getLessProduct = r.list<GetLessProduct>("getLessProduct");
    m.totalPage = r.integer("totalPage");
    m.currentPage = r.integer("currentPage");
    return m;
}

boost::json::object CostTypeModel::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "totalItem", totalItem);
    put(o, "getLessProduct", getLessProduct);
    put(o, "totalPage", totalPage);
    put(o, "currentPage", currentPage);
    return o;
}

}  // namespace kavsar
