#include "features/manufacturing/register/register_manufacture_pages.h"

#include "core/records/manufacturing/single_content_model_new.h"
#include "core/repositories/manufacture_repository.h"
#include "features/manufacturing/cost_correction/cost_correction_page.h"
#include "features/manufacturing/dashboard/production_dashboard_page.h"
#include "features/manufacturing/edit_content/edit_content_page_new.h"
#include "features/manufacturing/edit_production/edit_production_page.h"
#include "features/manufacturing/fetch_content/fetch_content_page.h"
#include "features/manufacturing/fetch_cost_type/fetch_cost_type_page.h"
#include "features/manufacturing/fetch_production/fetch_production_page.h"
#include "features/manufacturing/requests/production_requests_page.h"
#include "features/manufacturing/requests/workflow_settings_page.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "features/transfers/view/transfer_list_page.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "toolkit/router/router.h"

namespace kavsar::manufacturing {

namespace {

ManufactureServices manufactureServicesOf(App& app) {
    return {app.manufactureRepository(), app.userRepository(), app.tr(), app.numberFormatStore()};
}

std::unique_ptr<QWidget> productionListOf(App& app, const AppRouter* router) {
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
}

// The recipe list, whose rows open a recipe's figures through "/edit-content".
std::unique_ptr<QWidget> recipeListOf(App& app, const AppRouter* router) {
    auto page = std::make_unique<FetchContentPage>(manufactureServicesOf(app));
    ManufactureRepository* repository = &app.manufactureRepository();
    page->setFiguresOpener([router, repository](SingleContentModelNew recipe, QString id) -> QCoro::Task<bool> {
        if (!router->router())
            co_return false;
        ExtraMap extra;
        extra.insert(QStringLiteral("model"), std::move(recipe));
        extra.insert(QStringLiteral("contentId"), std::move(id));
        extra.insert(QStringLiteral("repository"), repository);
        const QString location = QStringLiteral("/edit-content");
        QCoro::Task<std::any> pushing = router->router()->push(location, std::move(extra));
        const std::any answer = co_await pushing;
        const bool* saved = std::any_cast<bool>(&answer);
        co_return saved&&* saved;
    });
    return page;
}

}  // namespace

void registerManufacturePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ProductionRequestWorkflowSettingsPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<ProductionRequestWorkflowSettingsPage>(
                      request.client, app.tr(), request.arguments.get<QString>(QStringLiteral("businessId")));
              });
    pages.add(QStringLiteral("ProductionRequestsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ProductionRequestsPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("ProductionCostCorrectionPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<ProductionCostCorrectionPage>(request.client, app.tr());
              });
    pages.add(QStringLiteral("FetchCostTypePage"), [&app](const PageRequest&) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCostTypePage>(manufactureServicesOf(app));
    });
    pages.add(QStringLiteral("FetchContentPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return recipeListOf(app, &request.appRouter);
    });
    pages.add(QStringLiteral("EditContentPageNew"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        ManufactureRepository* manufacture =
            request.arguments.get<ManufactureRepository*>(QStringLiteral("repository"));
        if (!manufacture)
            throw toolkit::router::RouteArgumentError("the recipe figures need the manufacturing repository");
        const AppRouter* router = &request.appRouter;
        return std::make_unique<EditContentPageNew>(
            request.arguments.get<SingleContentModelNew>(QStringLiteral("model")),
            request.arguments.get<QString>(QStringLiteral("contentId")), *manufacture, app.tr(), [router](bool saved) {
                if (router->router())
                    router->router()->pop(saved);
            });
    });
    pages.add(QStringLiteral("FetchProductionPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return productionListOf(app, &request.appRouter);
    });
    pages.add(QStringLiteral("EditProductionPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        return std::make_unique<EditProductionPage>(manufactureServicesOf(app), [router](bool saved) {
            if (router->router())
                router->router()->pop(saved);
        });
    });
    pages.add(QStringLiteral("ProductionDashboardPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  ApiClient* client = &request.client;
                  const AppRouter* router = &request.appRouter;
                  AuthenticationBloc* authentication = &app.authenticationBloc();
                  ProductionDashboardServices services{
                      app.tr(),
                      [&app, client]() -> std::unique_ptr<QWidget> {
                          return std::make_unique<seller_dashboard::PersistentCheckInToggle>(*client, app.tr());
                      },
                      [authentication] { authentication->add(LoggedOut{}); },
                      [&app, client, router](int entry) -> std::unique_ptr<QWidget> {
                          switch (entry) {
                          case 0:
                              return productionListOf(app, router);
                          case 1:
                              return std::make_unique<ProductionRequestsPage>(*client, app.tr());
                          case 2:
                              return std::make_unique<transfers::BarzadanBazagaScreen>(*client, app.tr(), nullptr,
                                                                                       &app.sessionDrafts());
                          case 3:
                              return router->embeddedPage(QStringLiteral("FetchProductsPage"));
                          default:
                              return recipeListOf(app, router);
                          }
                      },
                  };
                  return std::make_unique<ProductionDashboardPage>(
                      request.arguments.get<QString>(QStringLiteral("username")), std::move(services));
              });
}

}  // namespace kavsar::manufacturing
