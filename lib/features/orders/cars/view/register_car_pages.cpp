#include "features/orders/cars/view/register_car_pages.h"

#include "core/config/deployment_config.h"
#include "features/orders/cars/view/car_details_screen.h"
#include "features/orders/cars/view/cars_screen.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::orders {

void registerCarPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("CarsScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<CarsScreen>(request.client, app.tr(), app.numberFormatStore(),
                                            DeploymentConfig::current().mapTilesBase);
    });
    // One car's day, as the driver's start screen shows it in its first tab.
    pages.add(QStringLiteral("CarDetailsScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<CarDetailsScreen>(request.client,
                                                  request.arguments.get<QString>(QStringLiteral("carId")), app.tr(),
                                                  app.numberFormatStore(), DeploymentConfig::current().mapTilesBase);
    });
}

}  // namespace kavsar::orders
