#include "core/records/category/category_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(CategoryModel, "CategoryModel")

}  // namespace kavsar
