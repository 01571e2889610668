#include "core/records/expenses/outlay_upload_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::writeDescribed;

boost::json::object OutlayUploadModel::toJson() const {
    return writeDescribed(*this);
}

OutlayUploadModel OutlayUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object OutlayCategoryUploadModel::toJson() const {
    return writeDescribed(*this);
}

OutlayCategoryUploadModel OutlayCategoryUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

TOOLKIT_JSON_DESCRIBED_RECORD(Product, "expense item")

Product Product::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object KitchenUploadModel::toJson() const {
    return writeDescribed(*this);
}

KitchenUploadModel KitchenUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
