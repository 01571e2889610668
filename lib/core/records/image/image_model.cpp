#include "core/records/image/image_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(ImageModel, "ImageModel")

}  // namespace kavsar
