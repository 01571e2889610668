#pragma once

#include "shell/router/page_registration.h"

namespace kavsar {

// The pages of returns approval, stock-taking and write-offs.
void registerStockPages(PageRegistry& pages, App& app);

}  // namespace kavsar
