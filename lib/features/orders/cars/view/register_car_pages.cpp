#include "features/orders/cars/view/register_car_pages.h"

#include "core/config/deployment_config.h"
#include "features/orders/cars/view/cars_screen.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::orders {

void registerCarPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("CarsScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<CarsScreen>(request.client, app.tr(), app.numberFormatStore(),
                                            DeploymentConfig::current().mapTilesBase);
    });
}

}  // namespace kavsar::orders
