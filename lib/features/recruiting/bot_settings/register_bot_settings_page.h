#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::recruiting {

// The recruiting bot settings page, opened with the business id.
void registerBotSettingsPage(PageRegistry& pages, App& app);

}  // namespace kavsar::recruiting
