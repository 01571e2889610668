#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::tasks {

// TaskAddPage (the route "/task/add" and the HR home's tile) and TaskChatPage (the staff list).
void registerTaskCreationPages(PageRegistry& pages, App& app);

}  // namespace kavsar::tasks
