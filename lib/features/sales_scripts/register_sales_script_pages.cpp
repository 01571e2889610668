#include "features/sales_scripts/register_sales_script_pages.h"

#include "features/sales_scripts/pages/sales_script_detail_page.h"
#include "features/sales_scripts/pages/sales_scripts_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

namespace kavsar::sales_scripts {

namespace {

GoTo routerGo(const AppRouter* router) {
    return [router](const QString& location) {
        if (router->router())
            router->router()->go(location);
    };
}

}  // namespace

void registerSalesScriptPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("SalesScriptsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SalesScriptsPage>(request.client, app.tr(), routerGo(&request.appRouter));
    });
    pages.add(QStringLiteral("SalesScriptDetailPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SalesScriptDetailPage>(request.client, app.tr(),
                                                       textArgument(request.arguments, QStringLiteral("id")),
                                                       routerGo(&request.appRouter));
    });
}

}  // namespace kavsar::sales_scripts
