#include "core/records/products/product_upload_model.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/fields_except.h"
#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(HalolNasiyaOption, "HalolNasiyaOption")

boost::json::object ProductTypeComboDtoList::toJson() const {
    return writeDescribedExcept(*this, {"productName"});
}

ProductTypeComboDtoList ProductTypeComboDtoList::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object ProductTypePricePostDtoList::toJson() const {
    return writeDescribedExcept(*this, {"productTypeId", "subProductTypeId", "productTypeName", "subProductTypeName",
                                        "subProductTypeValueName", "saleDollar", "buyDollar", "grossDollar"});
}

ProductTypePricePostDtoList ProductTypePricePostDtoList::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

// The editor's instalment figures and reference image stay with it.
boost::json::object ProductUploadModel::toJson() const {
    return writeDescribedExcept(*this, {"halolNasiyaPrice", "halolNasiyaOptions", "referenceImageId"});
}

ProductUploadModel ProductUploadModel::copyWith(const Changes& changes) const {
    ProductUploadModel next = *this;
    KAVSAR_PRODUCT_UPLOAD_VALUES_FIELDS(KAVSAR_RECORD_TAKE_CHANGE)
    KAVSAR_PRODUCT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_TAKE_CHANGE)
    return next;
}

}  // namespace kavsar
