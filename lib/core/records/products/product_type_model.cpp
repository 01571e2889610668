#include "core/records/products/product_type_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

ProductType ProductType::fromJson(const boost::json::value& value) {
    return readDescribed<ProductType>(value, "ProductType");
}

boost::json::object ProductType::toJson() const {
    return writeDescribed(*this);
}

ProductTypeModel ProductTypeModel::fromJson(const boost::json::value& value) {
    return readDescribed<ProductTypeModel>(value, "ProductTypeModel");
}

boost::json::object ProductTypeModel::toJson() const {
    return writeDescribed(*this);
}

boost::json::object ProductTypeUpload::toJson() const {
    return writeDescribed(*this);
}

ProductTypeUpload ProductTypeUpload::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
