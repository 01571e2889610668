#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::price_tags {

// Adds the price tag page ("PriceTagGeneratorPage") to the route table's pages.
void registerPriceTagPages(PageRegistry& pages, App& app);

}  // namespace kavsar::price_tags
