#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::leads {

// The leads page, built by name for "/lids" and for the role dashboards.
void registerLeadPages(PageRegistry& pages, App& app);

}  // namespace kavsar::leads
