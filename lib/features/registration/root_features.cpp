// Everything the root gets from the features library: the feature pages and frames of its
// router, the title bar, the process-wide objects only features use, and what follows the
// session. Registered as the library loads (see shell/root/app_features.h).

#include "core/config/deployment_config.h"
#include "features/ai_sales/register_ai_sales_pages.h"
#include "features/assistant/register_assistant_pages.h"
#include "features/attendance/register_attendance_pages.h"
#include "features/audit/cards/question_flow.h"
#include "features/audit/register_audit_pages.h"
#include "features/balance_report/branch_balances/register_branch_balance_pages.h"
#include "features/balance_report/register_balance_pages.h"
#include "features/catalogue/list/view/register_product_pages.h"
#include "features/chat/register_chat_pages.h"
#include "features/counter/view/register_trade_window_pages.h"
#include "features/courses/register_course_pages.h"
#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "features/customers/menu/customer_menu_actions.h"
#include "features/customers/pages/register_customer_pages.h"
#include "features/delivery_regions/view/register_region_pages.h"
#include "features/expenses/register/register_outlay_pages.h"
#include "features/labels/view/register_label_pages.h"
#include "features/leads/register_lead_pages.h"
#include "features/learning/register_learning_pages.h"
#include "features/manufacturing/register/register_manufacture_pages.h"
#include "features/market_care/register_market_care_pages.h"
#include "features/market_care/support/register_market_support_pages.h"
#include "features/messenger_bot/register_messenger_bot_pages.h"
#include "features/messenger_chat/register_messenger_chat_pages.h"
#include "features/online_market/register_online_market_pages.h"
#include "features/orders/agent/register_agent_pages.h"
#include "features/orders/cars/view/register_car_pages.h"
#include "features/orders/delivery/register_delivery_pages.h"
#include "features/orders/driver/register_driver_pages.h"
#include "features/orders/page/register_waiting_pages.h"
#include "features/org_structure/chat/register_org_generator_pages.h"
#include "features/org_structure/register_org_pages.h"
#include "features/price_tags/register_price_tag_pages.h"
#include "features/product_editor/view/register_product_editor_pages.h"
#include "features/purchases/register/register_purchase_pages.h"
#include "features/recruiting/bot_settings/register_bot_settings_page.h"
#include "features/recruiting/register_recruiting_pages.h"
#include "features/referral/register_referral_pages.h"
#include "features/registration/register_stock_pages.h"
#include "features/reports/analytics/register_analytics_pages.h"
#include "features/reports/planning/register_planning_pages.h"
#include "features/reports/production/register/register_production_reports.h"
#include "features/reports/register_report_pages.h"
#include "features/role_dashboards/panels/register_panel_pages.h"
#include "features/role_dashboards/register_role_dashboard_pages.h"
#include "features/salaries/register_salary_pages.h"
#include "features/sales/history/held_sales/held_trades_storage.h"
#include "features/sales/history/view/register_sales_pages.h"
#include "features/sales_scripts/register_sales_script_pages.h"
#include "features/self_assessment/register_self_assessment_pages.h"
#include "features/seller_dashboard/view/register_trader_dashboard_pages.h"
#include "features/services/register_services_pages.h"
#include "features/settings/hub/register_settings_pages.h"
#include "features/settings/scales/scale_session_manager.h"
#include "features/settings/scales/view/register_scale_pages.h"
#include "features/social/registration/register_social_pages.h"
#include "features/staff/register_staff_pages.h"
#include "features/standards/register_standards_pages.h"
#include "features/statistics/forecast/register_forecast_pages.h"
#include "features/statistics/register_statistics_pages.h"
#include "features/stock_pages/register/register_stock_report_pages.h"
#include "features/suppliers/view/partner_connection.h"
#include "features/suppliers/view/register_supplier_dialogs.h"
#include "features/suppliers/view/register_supplier_pages.h"
#include "features/tasks/create/register_task_creation_pages.h"
#include "features/tasks/register_task_pages.h"
#include "features/usage_health/register_usage_health_page.h"
#include "features/website/register_website_pages.h"
#include "features/workflow/view/register_workflow_pages.h"
#include "features/workflow/view/workflow_branch_choice.h"
#include "kit/style/app_toast.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/register_shell_pages.h"
#include "shell/frame/sidebar_controller.h"
#include "shell/home/register_home_pages.h"
#include "shell/menus/card_visibility/home_menu_visibility_dialog.h"
#include "shell/notifications/notification_provider.h"
#include "shell/profile/widgets/referral_promo_card.h"
#include "shell/registration/view/registration_pages.h"
#include "shell/root/app.h"
#include "shell/root/app_features.h"
#include "shell/router/app_router.h"
#include "shell/title_bar/title_bar_actions.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <functional>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcRootFeatures, "kavsar.root")

// The tutorial of a menu section, a deployment setting.
QString menuVideoLink(MenuVideo video) {
    const DeploymentConfig& config = DeploymentConfig::current();
    switch (video) {
    case MenuVideo::Sales:
        return config.salesVideoLink;
    case MenuVideo::Suppliers:
        return config.suppliersVideoLink;
    case MenuVideo::Warehouse:
        return config.warehouseVideoLink;
    }
    return {};
}

template <typename T>
void deleteFeatureObject(T* object) {
    delete object;
}

// The features' part of one root view; a child of the view, so it outlives the view's router.
class RootFeatures : public QObject {
public:
    RootFeatures(App& app, AppView& view, AppRouterOptions& options);

private:
    void openMenuEntry(QWidget* context, const MenuCategory& entry);
    toolkit::router::Router* router() const { return m_view.router(); }
    // Opens `location` over the shown page, when the router is there at the time.
    std::function<void()> pusher(const QString& location) {
        return [this, location] {
            if (toolkit::router::Router* shown = router())
                shown->push(location);
        };
    }

    App& m_app;
    AppView& m_view;
    std::unique_ptr<TitleBarActions> m_titleBarActions;
};

RootFeatures::RootFeatures(App& app, AppView& view, AppRouterOptions& options)
    : QObject(&view), m_app(app), m_view(view) {
    AuthenticationBloc& authentication = m_app.authenticationBloc();
    // Sales parked at the counter belong to the user who parked them.
    sales::clearHeldTradesOnSignOut(authentication);
    sales::parkKeptCarts(m_app.sessionDrafts());

    // The saved scales follow the session, and are read and checked afresh whenever the
    // program comes back to the foreground signed in.
    connect(&view, &AppView::firstFrameHandled, this, [this] {
        if (m_app.authenticationBloc().status() == AuthStatus::Authenticated)
            m_app.scaleSessionManager().start();
    });
    connect(&authentication, &AuthenticationBloc::stateChanged, this, [this] {
        switch (m_app.authenticationBloc().status()) {
        case AuthStatus::Authenticated:
            m_app.scaleSessionManager().start();
            break;
        case AuthStatus::Unauthenticated:
            m_app.scaleSessionManager().stop();
            break;
        case AuthStatus::Unknown:
            break;
        }
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_app.authenticationBloc().status() == AuthStatus::Authenticated)
            m_app.scaleSessionManager().refreshSavedScales();
    });

    TitleBarHooks titleBar;
    titleBar.go = [this](const QString& location) {
        if (toolkit::router::Router* shown = router())
            shown->go(location);
    };
    titleBar.signOut = [&authentication] { authentication.add(LoggedOut{}); };
    titleBar.translate = [this](const QString& key) { return m_app.tr().text(key); };
    titleBar.openSupportChat = pusher(QStringLiteral("/support-chat"));
    titleBar.openSupportInbox = pusher(QStringLiteral("/support-inbox"));
    titleBar.homeMenuVisibilityButton = [this](QWidget* parent) -> QWidget* {
        return new HomeMenuVisibilityButton(m_app.apiClient(), m_app.tr(), parent);
    };
    customers::installCustomerTitleBarHooks(titleBar, m_app, [this]() -> QWidget* {
        toolkit::router::Router* shown = router();
        return shown ? shown->currentPage() : nullptr;
    });
    m_titleBarActions =
        std::make_unique<TitleBarActions>(m_app.apiClient(), m_app.notificationProvider(), std::move(titleBar));

    MenuActionHooks menuActions;
    menuActions.other = [this](QWidget* context, const MenuCategory& entry) { openMenuEntry(context, entry); };
    PageRegistry& pages = options.pages;
    registerRegistrationPages(pages, m_app);
    registerShellPages(pages, m_app, menuActions);
    HomeScreenParts homeParts;
    homeParts.socialSalesCard = [this](QWidget* parent) {
        return social::makeSocialSalesEntryCard(
            m_app, [this] { return router(); }, parent);
    };
    homeParts.usageHealthPage = [this](QWidget* parent) {
        return usage_health::makeUsageHealthPage(
            m_app, [this] { return router(); }, parent);
    };
    homeParts.referralCard = [this](QWidget* parent) -> QWidget* {
        return new ReferralPromoCard(m_app.tr(), DeploymentConfig::current().referralVideoLink,
                                     ReferralPromoPalette::standard(),
                                     QString::fromLatin1(ReferralPromoCard::kWatermarkIcon), parent);
    };
    homeParts.courseCards = [this](QWidget* parent, bool wide) {
        return courses::makeCourseStrip(m_app, parent, wide);
    };
    homeParts.menuAction = menuActions.other;
    registerHomePages(pages, m_app, std::move(homeParts));
    social::registerSocialPages(options, m_app, [this] { return router(); });
    counter::registerTradeWindowPages(pages, m_app);
    seller_dashboard::registerTraderDashboardPages(pages, m_app);
    customers::registerCustomerPages(pages, m_app);
    settings::registerScalePages(pages, m_app);
    settings::registerSettingsPages(pages, m_app);
    expenses::registerOutlayPages(pages, m_app);
    manufacturing::registerManufacturePages(pages, m_app);
    product_editor::registerProductEditorPages(pages, m_app);
    catalogue::registerProductPages(pages, m_app, product_editor::productEditorOpeners(m_app));
    labels::registerLabelPages(pages, m_app);
    price_tags::registerPriceTagPages(pages, m_app);
    registerStockPages(pages, m_app);
    purchases::registerPurchasePages(pages, m_app);
    suppliers::registerSupplierPages(pages, m_app);
    delivery_regions::registerRegionPages(pages, m_app);
    orders::registerAgentPages(pages, m_app, menuActions);
    orders::registerCarPages(pages, m_app);
    orders::registerDeliveryPages(pages, m_app);
    orders::registerDriverPages(pages, m_app);
    orders::registerWaitingPages(pages, m_app);
    reports::registerAnalyticsPages(pages, m_app);
    reports::registerPlanningPages(pages, m_app);
    sales::registerSalesPages(pages, m_app);
    workflow::registerWorkflowPages(pages, m_app);
    reports::registerReportPages(pages, m_app);
    role_dashboards::registerRoleDashboardPages(pages, m_app);
    balance_report::registerBalancePages(pages, m_app);
    role_dashboards::registerPanelPages(pages, m_app);
    reports::registerProductionReportPages(pages, m_app);
    statistics::registerForecastPages(pages, m_app);
    balance_report::registerBranchBalancePages(pages, m_app);
    staff::registerStaffPages(pages, m_app);
    recruiting::registerRecruitingPages(pages, m_app);
    org_structure::registerOrgPages(pages, m_app);
    learning::registerLearningPages(pages, m_app);
    recruiting::registerBotSettingsPage(pages, m_app);
    tasks::registerTaskCreationPages(pages, m_app);
    tasks::registerTaskPages(pages, m_app);
    leads::registerLeadPages(pages, m_app);
    attendance::registerAttendancePages(pages, m_app);
    standards::registerStandardsPages(pages, m_app);
    audit::registerAuditPages(pages, m_app);
    stock_pages::registerStockReportPages(pages, m_app);
    statistics::registerStatisticsPages(pages, m_app);
    salaries::registerSalaryPages(pages, m_app);
    org_structure::registerOrgGeneratorPages(pages, m_app);
    assistant::registerAssistantPages(pages, m_app);
    self_assessment::registerSelfAssessmentPages(pages, m_app);
    sales_scripts::registerSalesScriptPages(pages, m_app);
    chat::registerChatPages(pages, m_app);
    suppliers::registerSupplierDialogs(options.dialogs, m_app);
    ai_sales::registerAiSalesPages(pages, m_app);
    messenger_chat::registerMessengerChatPages(pages, m_app);
    online_market::registerOnlineMarketPages(pages, m_app);
    market_care::registerMarketSupportPages(pages, m_app);
    market_care::registerMarketCarePages(pages, m_app);
    messenger_bot::registerMessengerBotPages(pages, m_app);
    website::registerWebsitePages(pages, m_app);
    referral::registerReferralPages(pages, m_app);
    services::registerServicesPages(pages, m_app);
    courses::registerCoursePages(pages, m_app);

    options.decorations.main = [this, menuActions](ApiClient&) {
        MainFrameOptions frame;
        frame.menuActions = menuActions;
        frame.sidebar.hooks.openSupportChat = pusher(QStringLiteral("/support-chat"));
        frame.sidebar.hooks.openSupportInbox = pusher(QStringLiteral("/support-inbox"));
        frame.titleBarActions = [this](QWidget* parent, const QString& path) {
            return m_titleBarActions->buildAppBarActions(parent, path);
        };
        return makeMainFrame(m_app, m_app.sidebarController(), std::move(frame));
    };
}

void RootFeatures::openMenuEntry(QWidget* context, const MenuCategory& entry) {
    // Entries that construct another feature's page go to that page's route, where the page
    // registry shows it (or its placeholder until the feature exists).
    toolkit::router::Router* shown = router();
    if (std::holds_alternative<ScanAndConnectAction>(entry.onTap)) {
        suppliers::connectPartnerFromMenu(m_app.apiClient(), m_app.tr(), context, [this] {
            if (toolkit::router::Router* current = router())
                current->go(QStringLiteral("/suppliers"));
        });
        return;
    }
    if (std::holds_alternative<WorkflowAction>(entry.onTap)) {
        workflow::chooseWorkflowBranch(context, m_app.apiClient(), m_app.tr(), [this](const QString& route) {
            if (toolkit::router::Router* current = router())
                current->push(route);
        });
        return;
    }
    if (std::holds_alternative<CustomersMapAction>(entry.onTap)) {
        customers::showCustomersOnMap(context, m_app.apiClient(), m_app.tr(),
                                      [this](QList<CustomerTradeModel> customers) {
                                          if (toolkit::router::Router* current = router())
                                              current->go(QStringLiteral("/customer-maps"), std::move(customers));
                                      });
        return;
    }
    if (std::holds_alternative<BranchQrAction>(entry.onTap)) {
        customers::showBranchQrCodes(context, m_app.apiClient(), m_app.userStorage(), m_app.tr());
        return;
    }
    if (std::holds_alternative<QuestionFlowAction>(entry.onTap)) {
        audit::startQuestionFlow(context, m_app.apiClient(), m_app.tr(),
                                 [this](const QString& location, QVariantList questions) {
                                     if (toolkit::router::Router* current = router())
                                         current->push(location, std::move(questions));
                                 });
        return;
    }
    if (const auto* video = std::get_if<TutorialVideoAction>(&entry.onTap)) {
        // Over the window, not the side menu or panel that held the entry.
        YouTubeDialogButton::showYouTubeDialog(context ? context->window() : nullptr, menuVideoLink(video->video));
        return;
    }
    if (shown && !entry.route.isEmpty()) {
        shown->push(entry.route);
        return;
    }
    // A page built here opens at its route, where its gates read what it needs.
    if (const auto* open = std::get_if<OpenPageAction>(&entry.onTap); shown && open) {
        if (const std::optional<QString> path = m_view.appRouter().pathOfPage(open->page)) {
            shown->push(*path);
            return;
        }
    }
    const QString title = entry.titleIsKey ? m_app.tr().text(entry.title) : entry.title;
    qCWarning(lcRootFeatures).noquote() << "menu entry without a page here:" << title;
    AppNotice::show(context,
                    m_app.tr().text(QStringLiteral("menu.entry_unavailable")).replace(QStringLiteral("{title}"), title),
                    AppToast::kDisplayTime);
}

void extendRoot(App& app, AppView& view, AppRouterOptions& options) {
    new RootFeatures(app, view, options);
}

struct RegisterRootFeatures {
    RegisterRootFeatures() { registerFeatureHook(&extendRoot); }
} registerRootFeatures;

}  // namespace

NotificationProvider& App::notificationProvider() {
    if (!m_notificationProvider)
        m_notificationProvider = {new NotificationProvider(m_apiClient), &deleteFeatureObject};
    return *m_notificationProvider;
}

SidebarController& App::sidebarController() {
    if (!m_sidebarController)
        m_sidebarController = {new SidebarController(), &deleteFeatureObject};
    return *m_sidebarController;
}

settings::ScaleSessionManager& App::scaleSessionManager() {
    if (!m_scaleSessionManager)
        m_scaleSessionManager = {new settings::ScaleSessionManager(m_apiClient), &deleteFeatureObject};
    return *m_scaleSessionManager;
}

customers::FetchCustomersBloc& App::fetchCustomersBloc() {
    if (!m_fetchCustomersBloc) {
        auto closeAndDelete = [](customers::FetchCustomersBloc* bloc) {
            bloc->close();
            delete bloc;
        };
        m_fetchCustomersBloc = {new customers::FetchCustomersBloc(m_customerRepository, m_userRepository),
                                closeAndDelete};
        m_fetchCustomersBloc->add(customers::DataLoaded{});
    }
    return *m_fetchCustomersBloc;
}

}  // namespace kavsar
