#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::reports {

// The sales analytics web page ("DuredUzScreen") and its AI chat ("DuredUzAiChatScreen").
void registerAnalyticsPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
