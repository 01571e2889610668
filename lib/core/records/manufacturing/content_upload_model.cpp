#include "core/records/manufacturing/content_upload_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::writeDescribed;

boost::json::object ContentProductDtoList::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    if (productTypePriceId)
        put(o, "productTypePriceId", *productTypePriceId);
    return o;
}

ContentProductDtoList ContentProductDtoList::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object CostDtoList::toJson() const {
    return writeDescribed(*this);
}

CostDtoList CostDtoList::copyWith(const Changes& changes) const {
    CostDtoList copy = withChanges(*this, changes);
    takeChange(copy.lessProduct, changes.lessProduct);
    return copy;
}

boost::json::object ContentUploadModel::toJson() const {
    return writeDescribed(*this);
}

ContentUploadModel ContentUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
