#include "core/records/manufacturing/production_upload.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::writeDescribed;

boost::json::object ProductionEmployeeDto::toJson() const {
    return writeDescribed(*this);
}

ProductionEmployeeDto ProductionEmployeeDto::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object ProductionUploadModel::toJson() const {
    return writeDescribed(*this);
}

ProductionUploadModel ProductionUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
