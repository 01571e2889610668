#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::org_structure {

// The generator chat by its page name, which the HR home and the management menu open.
void registerOrgGeneratorPages(PageRegistry& pages, App& app);

}  // namespace kavsar::org_structure
