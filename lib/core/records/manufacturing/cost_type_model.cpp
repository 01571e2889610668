#include "core/records/manufacturing/cost_type_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(GetLessProduct, "GetLessProduct")

GetLessProduct GetLessProduct::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

TOOLKIT_JSON_DESCRIBED_RECORD(CostTypeModel, "CostTypeModel")

}  // namespace kavsar
