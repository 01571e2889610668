#pragma once

namespace kavsar {
class App;
class PageRegistry;

// "HomeScreen", the page of "/a". Its sub-menu pages have no route: the grid shows them
// above the home page.
void registerHomePages(PageRegistry& pages, App& app);

}  // namespace kavsar
