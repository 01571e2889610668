#include "core/records/products/product_type_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::writeDescribed;

TOOLKIT_JSON_DESCRIBED_RECORD(ProductType, "ProductType")
TOOLKIT_JSON_DESCRIBED_RECORD(ProductTypeModel, "ProductTypeModel")

boost::json::object ProductTypeUpload::toJson() const {
    return writeDescribed(*this);
}

ProductTypeUpload ProductTypeUpload::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
