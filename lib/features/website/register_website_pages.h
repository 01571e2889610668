#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::website {

// The AI website builder ("/website-builder", the settings hub's "Mening saytim").
void registerWebsitePages(PageRegistry& pages, App& app);

}  // namespace kavsar::website
