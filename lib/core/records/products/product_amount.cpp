#include "core/records/products/product_amount.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(ProductAmountList, "ProductAmountList")
TOOLKIT_JSON_DESCRIBED_RECORD(ProductAmountModel, "ProductAmountModel")

}  // namespace kavsar
