#include "features/customers/pages/register_customer_pages.h"

#include "core/config/deployment_config.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/ai_crm/ai_crm_dashboard_page.h"
#include "features/customers/birthday_greetings/birthday_greetings_page.h"
#include "features/customers/branch_qr/branch_qr_dialog.h"
#include "features/customers/detail/view/customer_detail_page.h"
#include "features/customers/groups/customer_groups_page.h"
#include "features/customers/list/view/fetch_customers_page.h"
#include "features/customers/map/customer_maps_page.h"
#include "features/customers/service/customer_import_export.h"
#include "features/customers/service/customer_services.h"
#include "features/sales/history/view/register_sales_pages.h"
#include "features/sales/receipts/dialog/trade_info_dialog.h"
#include "kit/map/qt_position_provider.h"
#include "kit/style/share_file.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/title_bar/title_bar_actions.h"
#include "toolkit/router/router.h"

#include <QDesktopServices>
#include <QUrl>

namespace kavsar::customers {

namespace {

// Only the schemes the customer screens open: calls, Telegram's web links and map points.
bool openCustomerAddress(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (scheme != u"tel" && scheme != u"https" && scheme != u"geo")
        return false;
    return QDesktopServices::openUrl(url);
}

// The service is held by each call's own frame, so it outlives the handlers that started it.
QCoro::Task<std::optional<QString>> importBranchId(std::shared_ptr<CustomerImportExportService> service,
                                                   QWidget* context) {
    auto ask = service->showBranchSelectionDialog(context);
    const std::optional<BranchModel> branch = co_await ask;
    if (!branch)
        co_return std::nullopt;
    co_return std::move(branch->id);
}

QCoro::Task<void> importFromFile(std::shared_ptr<CustomerImportExportService> service, QWidget* context,
                                 QString branchId) {
    auto run = service->importCustomers(context, std::move(branchId));
    co_await run;
}

// The page of type `Page` inside the page shown now, or that page itself.
template <typename Page>
Page* shownPage(const std::function<QWidget*()>& currentPage) {
    QWidget* page = currentPage ? currentPage() : nullptr;
    if (!page)
        return nullptr;
    if (auto* inside = page->findChild<Page*>())
        return inside;
    return qobject_cast<Page*>(page);
}

QCoro::Task<void> exportToFile(std::shared_ptr<CustomerImportExportService> service, QWidget* context) {
    auto run = service->exportCustomers(context);
    co_await run;
}

}  // namespace

CustomerServices customerServicesOf(App& app, const AppRouter* router) {
    CustomerServices services{app.apiClient(),
                              app.customerRepository(),
                              app.userRepository(),
                              app.tradeRepository(),
                              app.userStorage(),
                              app.numberFormatStore(),
                              app.tr(),
                              &app.fetchCustomersBloc()};
    services.openDetail = [router](const QString& customerId) {
        if (!router || !router->router())
            return;
        toolkit::router::Router* pages = router->router();
        const QString location =
            pages->namedLocation(QStringLiteral("customer_detail"), {}, {{QStringLiteral("customerId"), customerId}});
        pages->push(location);
    };
    services.openUrl = openCustomerAddress;
    services.sessionDrafts = &app.sessionDrafts();
    services.openFile = openLocalFile;
    services.deliveries = &app.deliveryRepository();
    services.deviceLocation = std::make_shared<QtPositionProvider>();
    services.openSale = [&app](QWidget* parent, const QString& tradeId) {
        sales::showTradeInfoDialog(parent, sales::saleDetailServicesOf(app), tradeId);
    };
    return services;
}

void registerCustomerPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("FetchCustomersPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCustomersPage>(customerServicesOf(app, &request.appRouter));
    });
    pages.add(QStringLiteral("CustomerGroups"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<CustomerGroups>(customerServicesOf(app, &request.appRouter));
    });
    pages.add(QStringLiteral("BirthdayGreetingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<BirthdayGreetingsPage>(customerServicesOf(app, &request.appRouter),
                                                       request.arguments.get<QString>(QStringLiteral("businessId")));
    });
    pages.add(QStringLiteral("CustomerDetailPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const QString customerId = request.arguments.get<QString>(QStringLiteral("customerId"));
        return std::make_unique<CustomerDetailPage>(customerServicesOf(app, &request.appRouter), customerId);
    });
    pages.add(QStringLiteral("CustomerMapsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        // The detail replaces the map rather than stacking on it.
        auto openDetail = [router](const QString& customerId) {
            if (!router->router())
                return;
            toolkit::router::Router* pages = router->router();
            pages->go(pages->namedLocation(QStringLiteral("customer_detail"), {},
                                           {{QStringLiteral("customerId"), customerId}}));
        };
        return std::make_unique<CustomerMapsPage>(
            request.arguments.get<QList<CustomerTradeModel>>(QStringLiteral("customers")),
            DeploymentConfig::current().mapTilesBase, app.tr(), std::move(openDetail));
    });
    pages.add(QStringLiteral("AiCrmDashboardPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        // The dashboard's cards replace it rather than stacking on it.
        auto navigate = [router](const QString& location, std::optional<QList<CustomerTradeModel>> customers) {
            if (!router->router())
                return;
            if (customers)
                router->router()->go(location, std::move(*customers));
            else
                router->router()->go(location);
        };
        return std::make_unique<AiCrmDashboardPage>(customerServicesOf(app, router), std::move(navigate));
    });
}

void installCustomerTitleBarHooks(TitleBarHooks& hooks, App& app, std::function<QWidget*()> currentPage) {
    hooks.refreshCustomers = [currentPage] {
        if (auto* list = shownPage<FetchCustomersPage>(currentPage))
            list->bloc().add(DataLoaded{});
    };
    hooks.addCustomerGroup = [&app](QWidget* context) {
        return AddCustomerGroupDialog::showAddEditCustomerGroupDialog(context, customerServicesOf(app, nullptr),
                                                                      std::nullopt);
    };
    hooks.reloadCustomerGroups = [currentPage] {
        if (auto* groups = shownPage<CustomerGroups>(currentPage))
            groups->fetchCustomerGroups();
    };
    hooks.showBranchQr = [&app](QWidget* context, QList<BranchModel> branches, BusinessModel business) {
        if (!branches.isEmpty())
            showBranchQrDialog(context, std::move(branches), std::move(business), app.userStorage(), app.tr());
    };
    hooks.customerQuickActions = [&app] {
        CustomerQuickActionHandlers handlers;
        handlers.addCustomer = [&app](QWidget* context) {
            return showCustomerDialog(context, customerServicesOf(app, nullptr), std::nullopt);
        };
        auto service =
            std::make_shared<CustomerImportExportService>(customerServicesOf(app, nullptr), app.fetchCustomersBloc());
        QWidget* window = app.window();
        handlers.selectImportBranch = [service](QWidget* context) { return importBranchId(service, context); };
        handlers.importCustomers = [service, window](QString branchId) {
            return importFromFile(service, window, std::move(branchId));
        };
        handlers.exportCustomers = [service, window] { return exportToFile(service, window); };
        handlers.downloadTemplate = [window] { return downloadCustomerTemplate(window); };
        handlers.reloadCustomers = [&app] { app.fetchCustomersBloc().add(DataLoaded{}); };
        return handlers;
    };
}

}  // namespace kavsar::customers
