#include "core/records/brand/brand_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(BrandModel, "BrandModel")

}  // namespace kavsar
