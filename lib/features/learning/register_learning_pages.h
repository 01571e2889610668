#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::learning {

// The LMS page, the adaptation plan and an employee's lessons, each in a page stack of its own
// for the pages it opens.
void registerLearningPages(PageRegistry& pages, App& app);

}  // namespace kavsar::learning
