#include "features/statistics/forecast/register_forecast_pages.h"

#include "features/statistics/forecast/view/growth_forecast_screen.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::statistics {

void registerForecastPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("GrowthForecastScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<GrowthForecastScreen>(request.client, app.userRepository(), app.tr(),
                                                      app.numberFormatStore());
    });
}

}  // namespace kavsar::statistics
