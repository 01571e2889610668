#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::salaries {

// The salary pages, dialogs and panel and the cash-desk history, by their page names, for
// the HR home, the staff list and details, and the management menu.
void registerSalaryPages(PageRegistry& pages, App& app);

}  // namespace kavsar::salaries
