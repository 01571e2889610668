#include "core/records/brand/upload_brand_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::writeDescribed;

boost::json::object BrandUploadModel::toJson() const {
    return writeDescribed(*this);
}

BrandUploadModel BrandUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
