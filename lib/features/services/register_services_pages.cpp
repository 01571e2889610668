#include "features/services/register_services_pages.h"

#include "features/services/service_category_page.h"
#include "features/services/service_list_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::services {

void registerServicesPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ServiceCategoryPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ServiceCategoryPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("ServiceListPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ServiceListPage>(request.client, app.tr(), app.numberFormatStore());
    });
}

}  // namespace kavsar::services
