#include "core/records/products/product_edit.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(EditedProduct, "EditedProduct")
TOOLKIT_JSON_DESCRIBED_RECORD(EditProductTypePriceGetDtoList, "EditProductTypePriceGetDtoList")
TOOLKIT_JSON_DESCRIBED_RECORD(ContentProductTypePrice, "ContentProductTypePrice")
TOOLKIT_JSON_DESCRIBED_RECORD(ComboGetDtoList, "ComboGetDtoList")
TOOLKIT_JSON_DESCRIBED_RECORD(ProductEdit, "ProductEdit")

}  // namespace kavsar
