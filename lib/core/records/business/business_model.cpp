#include "core/records/business/business_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(BusinessModel, "business")

}  // namespace kavsar
