#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::recruiting {

// The vacancy list, the applications board and the funnel statuses, by their page names, which
// the HR home and the management menu open with the business id.
void registerRecruitingPages(PageRegistry& pages, App& app);

}  // namespace kavsar::recruiting
