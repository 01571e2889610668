#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::manufacturing {

// The manufacturing pages built so far: cost types, recipes, production runs and their list.
void registerManufacturePages(PageRegistry& pages, App& app);

}  // namespace kavsar::manufacturing
