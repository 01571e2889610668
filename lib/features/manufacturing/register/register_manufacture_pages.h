#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::manufacturing {

// The manufacturing pages built so far: cost types, recipes, production runs and their list.
void registerManufacturePages(PageRegistry& pages, App& app);

}  // namespace kavsar::manufacturing
