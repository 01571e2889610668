#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::workflow {

// The workflow designer.
void registerWorkflowPages(PageRegistry& pages, App& app);

}  // namespace kavsar::workflow
