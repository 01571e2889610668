#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::assistant {

// The assistant's chat page ("AIChatPage") and the actions every message's mark-up takes
// (routes, links, videos, products) for the whole program.
void registerAssistantPages(PageRegistry& pages, App& app);

}  // namespace kavsar::assistant
