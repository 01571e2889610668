#include "core/records/business/business_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

BusinessModel BusinessModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "business");
    BusinessModel b;
    readFields(r, b);
    b.delete_ = r.boolean("delete");
    b.cheapSellingPrice = r.boolean("cheapSellingPrice");
    b.grossPriceControl = r.boolean("grossPriceControl");
    b.editDays = r.integer("editDays");
    b.active = r.boolean("active");
    return b;
}

boost::json::object BusinessModel::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "delete", delete_);
    put(o, "cheapSellingPrice", cheapSellingPrice);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "editDays", editDays);
    put(o, "active", active);
    return o;
}

}  // namespace kavsar
