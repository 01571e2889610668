#include "features/reports/planning/register_planning_pages.h"

#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"
#include "features/reports/planning/view/planning_screen.h"
#include "features/reports/planning/wizard/sales_plan_chat_screen.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "toolkit/router/router.h"

namespace kavsar::reports {

void registerPlanningPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("PlanningScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        PlanningScreen::Hooks hooks{
            // The plan-versus-fact page's own route; going there leaves no way back to the intro.
            .showPlanPage = [go = router->locationOpener()] { go(QStringLiteral("/planlar")); },
            .openWizard =
                [router] {
                    if (toolkit::router::Router* shown = router->router())
                        shown->push(QStringLiteral("/planning-add"));
                },
        };
        return std::make_unique<PlanningScreen>(request.client, app.tr(), std::move(hooks));
    });
    pages.add(QStringLiteral("SalesPlanChatScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        SalesPlanChatScreen::Hooks hooks{
            // The accepted plan takes the wizard's place.
            .openPlans = [go = request.appRouter.locationOpener()] { go(QStringLiteral("/planlar")); },
        };
        return std::make_unique<SalesPlanChatScreen>(request.client, app.tr(), std::move(hooks),
                                                     SalesPlanChatScreen::Options{});
    });
    pages.add(QStringLiteral("BranchAndSalesDetailsPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<BranchAndSalesDetailsPage>(request.client, app.tr(),
                                                                     app.numberFormatStore());
              });
}

}  // namespace kavsar::reports
