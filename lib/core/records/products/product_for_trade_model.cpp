#include "core/records/products/product_for_trade_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(ProductForTradeModel, "ProductForTradeModel")

}  // namespace kavsar
