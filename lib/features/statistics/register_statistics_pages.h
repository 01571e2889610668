#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::statistics {

// The four period statistics screens, by their class names.
void registerStatisticsPages(PageRegistry& pages, App& app);

}  // namespace kavsar::statistics
