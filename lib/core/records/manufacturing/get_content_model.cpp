#include "core/records/manufacturing/get_content_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(ContentModel, "ContentModel")
TOOLKIT_JSON_DESCRIBED_RECORD(ContentModelPageable, "ContentModelPageable")

}  // namespace kavsar
