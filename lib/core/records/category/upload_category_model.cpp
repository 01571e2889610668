#include "core/records/category/upload_category_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::writeDescribed;

boost::json::object CategoryUploadModel::toJson() const {
    return writeDescribed(*this);
}

CategoryUploadModel CategoryUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
