#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::standards {

// The standards, scores and score-history pages and the employee's score panel, by the names
// the HR home, the management menu, the dashboards and the staff details ask for.
void registerStandardsPages(PageRegistry& pages, App& app);

}  // namespace kavsar::standards
