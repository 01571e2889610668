#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::labels {

// Adds the label printing page ("SearchProductsBarcodePage") to the route table's pages.
void registerLabelPages(PageRegistry& pages, App& app);

}  // namespace kavsar::labels
