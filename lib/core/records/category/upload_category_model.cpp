#include "core/records/category/upload_category_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;

boost::json::object CategoryUploadModel::toJson() const {
    boost::json::object o;
    o.reserve(6);
    put(o, "businessId", businessId);
    put(o, "description", description);
    put(o, "id", id);
    put(o, "name", name);
    put(o, "parentCategory", parentCategory);
    put(o, "parentCategoryName", parentCategoryName);
    return o;
}

CategoryUploadModel CategoryUploadModel::copyWith(const Changes& changes) const {
    CategoryUploadModel copy = *this;
    takeChange(copy.businessId, changes.businessId);
    takeChange(copy.description, changes.description);
    takeChange(copy.name, changes.name);
    takeChange(copy.parentCategory, changes.parentCategory);
    takeChange(copy.parentCategoryName, changes.parentCategoryName);
    return copy;
}

}  // namespace kavsar
