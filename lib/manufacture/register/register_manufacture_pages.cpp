#include "manufacture/register/register_manufacture_pages.h"

#include "app/root/app.h"
#include "app_router/app_router.h"
#include "app_router/page_registry.h"
#include "manufacture/cost_correction/cost_correction_page.h"
#include "manufacture/edit_production/edit_production_page.h"
#include "manufacture/fetch_content/fetch_content_page.h"
#include "manufacture/fetch_cost_type/fetch_cost_type_page.h"
#include "manufacture/fetch_production/fetch_production_page.h"
#include "manufacture/requests/workflow_settings_page.h"

namespace kavsar::manufacture {

namespace {

ManufactureServices manufactureServicesOf(App& app) {
    return {app.manufactureRepository(), app.userRepository(), app.tr()};
}

}  // namespace

void registerManufacturePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ProductionRequestWorkflowSettingsPage"),
              [](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<ProductionRequestWorkflowSettingsPage>(
                      request.client, request.arguments.get<QString>(QStringLiteral("businessId")));
              });
    pages.add(QStringLiteral("ProductionCostCorrectionPage"), [](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ProductionCostCorrectionPage>(request.client);
    });
    pages.add(QStringLiteral("FetchCostTypePage"), [&app](const PageRequest&) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCostTypePage>(manufactureServicesOf(app));
    });
    pages.add(QStringLiteral("FetchContentPage"), [&app](const PageRequest&) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchContentPage>(manufactureServicesOf(app));
    });
    pages.add(QStringLiteral("FetchProductionPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        auto openEditor = [router]() -> QCoro::Task<bool> {
            if (!router->router())
                co_return false;
            const QString location = router->router()->namedLocation(QStringLiteral("editProductionPage"));
            QCoro::Task<std::any> pushing = router->router()->push(location);
            const std::any answer = co_await pushing;
            const bool* saved = std::any_cast<bool>(&answer);
            co_return saved&&* saved;
        };
        return std::make_unique<FetchProductionPage>(manufactureServicesOf(app), openEditor);
    });
    pages.add(QStringLiteral("EditProductionPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        return std::make_unique<EditProductionPage>(manufactureServicesOf(app), [router](bool saved) {
            if (router->router())
                router->router()->pop(saved);
        });
    });
}

}  // namespace kavsar::manufacture
