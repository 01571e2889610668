#include "core/records/category/category_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CategoryModel CategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "CategoryModel");
    CategoryModel m;
    m.id = r.text("id");
    m.name = r.text("name");
    m.description = r.text("description");
    m.parentCategoryName = r.text("parentCategoryName");
    return m;
}

boost::json::object CategoryModel::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "id", id);
    put(o, "name", name);
    put(o, "description", description);
    put(o, "parentCategoryName", parentCategoryName);
    return o;
}

}  // namespace kavsar
