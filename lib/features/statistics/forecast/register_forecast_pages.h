#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::statistics {

// The growth forecast, opened by name from the reports dashboard.
void registerForecastPages(PageRegistry& pages, App& app);

}  // namespace kavsar::statistics
