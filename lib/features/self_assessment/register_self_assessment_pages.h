#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::self_assessment {

// The mission and values, the business vision and the diagnostic dashboard by their page
// names, for the HR home and the management menu, which pass the client and the business id.
void registerSelfAssessmentPages(PageRegistry& pages, App& app);

}  // namespace kavsar::self_assessment
