#include "features/reports/register_report_pages.h"

#include "features/reports/customers/customer_report_screen.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "features/reports/deleted_items/deleted_products_report_screen.h"
#include "features/reports/products/maxsulotlar_xisoboti_screen.h"
#include "features/reports/supplier_debt/haridlar_xisoboti.h"
#include "features/reports/warehouse/branch_report_screen.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::reports {

void registerReportPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("GridDashboard"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        ReportPages reports{
            [router](const QString& page) { return router->hasPage(page); },
            [router](const QString& page, const QString& businessId) {
                RouteArguments arguments;
                if (!businessId.isEmpty())
                    arguments.set(QStringLiteral("businessId"), businessId);
                return router->embeddedPage(page, arguments);
            },
        };
        return std::make_unique<GridDashboard>(app.tr(), request.client.userStorage(), std::move(reports));
    });
    pages.add(QStringLiteral("MaxsulotlarXisobotiScreen"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<MaxsulotlarXisobotiScreen>(request.client, app.userRepository(), app.tr());
              });
    pages.add(QStringLiteral("BranchReportScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<BranchReportScreen>(request.client, app.userRepository(), app.persistentStorage(),
                                                    app.tr(), app.numberFormatStore());
    });
    pages.add(QStringLiteral("CustomerReportScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<CustomerReportScreen>(request.client, app.userRepository(), app.tr(),
                                                      app.numberFormatStore());
    });
    pages.add(QStringLiteral("DeletedProductsReportScreen"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<DeletedProductsReportScreen>(request.client, app.tr());
              });
    pages.add(QStringLiteral("Haridlarxisoboti"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<Haridlarxisoboti>(request.client, app.userRepository(), app.tr(),
                                                  app.numberFormatStore());
    });
}

}  // namespace kavsar::reports
