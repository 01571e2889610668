#pragma once

#include "shell/home/home_screen.h"
#include "shell/router/page_registration.h"

namespace kavsar {

// "HomeScreen", the page of "/a". Its sub-menu pages have no route: the grid shows them
// above the home page. `parts` are the features' widgets on it (the profile page is the
// shell's own).
void registerHomePages(PageRegistry& pages, App& app, HomeScreenParts parts = {});

}  // namespace kavsar
