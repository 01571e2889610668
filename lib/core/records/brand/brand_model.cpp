#include "core/records/brand/brand_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

BrandModel BrandModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "BrandModel");
    BrandModel m;
    m.id = r.text("id");
    m.name = r.text("name");
    return m;
}

boost::json::object BrandModel::toJson() const {
    boost::json::object o;
    o.reserve(2);
    put(o, "id", id);
    put(o, "name", name);
    return o;
}

}  // namespace kavsar
