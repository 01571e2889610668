#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::role_dashboards {

// The role dashboard editor ("RoleDashboardSettingsPage", argument "businessId"), which the
// settings hub opens by name.
void registerPanelPages(PageRegistry& pages, App& app);

}  // namespace kavsar::role_dashboards
