#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::settings {

// Adds the scales page ("ScaleManagementPage") to the route table's pages.
void registerScalePages(PageRegistry& pages, App& app);

}  // namespace kavsar::settings
