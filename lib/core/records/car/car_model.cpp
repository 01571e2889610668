#include "core/records/car/car_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::writeDescribed;

TOOLKIT_JSON_DESCRIBED_RECORD(CarModel, "car")

boost::json::object CarUploadModel::toJson() const {
    return writeDescribed(*this);
}

CarUploadModel CarUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object CarInvoiceModel::toJson() const {
    return writeDescribed(*this);
}

CarInvoiceModel CarInvoiceModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
