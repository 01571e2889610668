#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::manufacture {

// The manufacturing pages built so far: the cost types.
void registerManufacturePages(PageRegistry& pages, App& app);

}  // namespace kavsar::manufacture
