#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::orders {

// The driver's screen ("DeliveryScreen") over the application's objects.
void registerDriverPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
