#include "core/records/purchase/supplier_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

SupplierModel SupplierModel::fromJson(const boost::json::value& value) {
    return readDescribed<SupplierModel>(value, "supplier");
}

boost::json::object SupplierModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
