#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::services {

// "ServiceCategoryPage" ("/service-categories") and "ServiceListPage" ("/services").
void registerServicesPages(PageRegistry& pages, App& app);

}  // namespace kavsar::services
