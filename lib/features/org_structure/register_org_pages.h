#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::org_structure {

// The live organisation structure page by its page name, for the HR home and the management
// menu, which pass the client and the business id.
void registerOrgPages(PageRegistry& pages, App& app);

}  // namespace kavsar::org_structure
