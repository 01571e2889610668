#include "core/records/customer/customer_pagination_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(CustomerPaginationModel, "customer page")

}  // namespace kavsar
