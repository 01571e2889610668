#include "core/records/purchase/supplier_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

SupplierModel SupplierModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "supplier");
    SupplierModel s;
    s.id = r.text("id");
    s.createdAt = r.integer("createdAt");
    s.name = r.text("name");
    s.phoneNumber = r.text("phoneNumber");
    s.telegram = r.text("telegram");
    s.juridical = r.boolean("juridical");
    s.inn = r.text("inn");
    s.debt = r.decimal("debt");
    return s;
}

boost::json::object SupplierModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "name", name);
    put(o, "phoneNumber", phoneNumber);
    put(o, "telegram", telegram);
    put(o, "juridical", juridical);
    put(o, "inn", inn);
    put(o, "debt", debt);
    return o;
}

}  // namespace kavsar
