#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::orders {

// The orders page ("WaitingScreen").
void registerWaitingPages(PageRegistry& pages, App& app);

}  // namespace kavsar::orders
