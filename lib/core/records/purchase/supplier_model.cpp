#include "core/records/purchase/supplier_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(SupplierModel, "supplier")

}  // namespace kavsar
