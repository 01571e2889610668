#include "core/records/purchase/purchase_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(SellerModel, "seller")
TOOLKIT_JSON_DESCRIBED_RECORD(PurchaseModel, "purchase")
TOOLKIT_JSON_DESCRIBED_RECORD(PurchaseModelPageable, "purchase page")

}  // namespace kavsar
