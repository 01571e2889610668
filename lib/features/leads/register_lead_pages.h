#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::leads {

// The leads page, built by name for "/lids" and for the role dashboards.
void registerLeadPages(PageRegistry& pages, App& app);

}  // namespace kavsar::leads
