#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::orders {

// The delivery recommendations ("CustomerDeliveryListPage").
void registerDeliveryPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
