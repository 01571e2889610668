#include "core/records/brand/upload_brand_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;

boost::json::object BrandUploadModel::toJson() const {
    boost::json::object o;
    o.reserve(2);
    put(o, "businessId", businessId);
    put(o, "name", name);
    return o;
}

BrandUploadModel BrandUploadModel::copyWith(const Changes& changes) const {
    BrandUploadModel copy = *this;
    takeChange(copy.businessId, changes.businessId);
    takeChange(copy.name, changes.name);
    return copy;
}

}  // namespace kavsar
