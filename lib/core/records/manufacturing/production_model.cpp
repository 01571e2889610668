#include "core/records/manufacturing/production_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(ProductionModel, "ProductionModel")
TOOLKIT_JSON_DESCRIBED_RECORD(ProductionModelPageable, "ProductionModelPageable")

}  // namespace kavsar
