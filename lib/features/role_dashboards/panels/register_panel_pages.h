#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::role_dashboards {

// The role dashboard editor ("RoleDashboardSettingsPage") and the widget panel builder
// ("WidgetPanelBuilderPage"), which the settings hub opens by name with the "businessId", and a
// panel by its id ("WidgetPanelView", arguments "panelId" and "businessId"), which the role
// dashboards open as their pages "widget_panel_" + id.
void registerPanelPages(PageRegistry& pages, App& app);

}  // namespace kavsar::role_dashboards
