#include "core/records/waiting/waiting_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(WaitingProductGetDtoList, "order line")
TOOLKIT_JSON_DESCRIBED_RECORD(WaitingModel, "order")

}  // namespace kavsar
