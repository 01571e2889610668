#include "core/records/business/business_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

BusinessModel BusinessModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "business");
    BusinessModel b;
    b.id = r.text("id");
    b.createdAt = r.integer("createdAt");
    b.updateAt = r.integer("updateAt");
    b.name = r.text("name");
    b.description = r.text("description");
    b.saleMinus = r.boolean("saleMinus");
    b.delete_ = r.boolean("delete");
    b.cheapSellingPrice = r.boolean("cheapSellingPrice");
    b.grossPriceControl = r.boolean("grossPriceControl");
    b.editDays = r.integer("editDays");
    b.active = r.boolean("active");
    return b;
}

boost::json::object BusinessModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "name", name);
    put(o, "description", description);
    put(o, "saleMinus", saleMinus);
    put(o, "delete", delete_);
    put(o, "cheapSellingPrice", cheapSellingPrice);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "editDays", editDays);
    put(o, "active", active);
    return o;
}

}  // namespace kavsar
