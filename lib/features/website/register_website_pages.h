#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::website {

// The AI website builder ("/website-builder", the settings hub's "Mening saytim").
void registerWebsitePages(PageRegistry& pages, App& app);

}  // namespace kavsar::website
