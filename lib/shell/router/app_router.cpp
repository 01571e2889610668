#include "shell/router/app_router.h"

#include "core/api_client/api_client.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "kit/widgets/translated_text.h"
#include "shell/router/gated_page.h"
#include "shell/router/placeholder_page.h"
#include "shell/router/route_lists.h"

#include <QLabel>
#include <QVariantList>

#include <boost/json/object.hpp>

namespace kavsar {

using toolkit::router::Route;
using toolkit::router::RouteArgumentError;
using toolkit::router::RouteState;

// What a route builds before (or instead of) its page, by the letters of the route table:
// business-id gates A to E and S, and the choices U, W, P, I and X.
enum class AppRouter::Gate {
    None,
    BusinessId,              // A: progress until read, then the page with the id as read
    BusinessIdPage,          // B: as A, on a whole page
    RequiredBusinessId,      // C: an empty id shows "Business ID topilmadi"
    RequiredBusinessIdPage,  // D: as C, on a whole page
    PurchaseBusinessId,      // E: a failed read shows "Business ID topilmadi"
    SettingsBusinessId,      // S
    UserId,                  // U
    BranchWorkflow,          // W
    SalesPlan,               // P
    ProductId,               // I
    ChatUser,                // X
};

using ArgumentReader = std::function<void(const RouteState&, RouteArguments&)>;

struct AppRouter::RouteEntry {
    QString path;
    QString page;  // the page class name under which a feature registers it
    ArgumentReader read{};
    Gate gate = Gate::None;
    QString name{};
    bool roleDashboard = false;   // the page is the fallback of the role's composed dashboard
    bool takesBusinessId = true;  // a gated page that only waits for the id does not take it
    std::vector<RouteEntry> children{};
    bool frameless = false;  // a top-level route: no shell frame around the page
};

// A gate's message: its translation key and its Uzbek text.
struct GateText {
    const char* key;
    const char* uzbek;
};

namespace {

constexpr GateText kBusinessIdNotFound{"router.business_id_missing", "Business ID topilmadi"};
constexpr GateText kBusinessIdUnread{"router.business_id_unread", "Business ID not found or failed to load"};
constexpr GateText kUserIdNotFound{"router.user_id_missing", "Foydalanuvchi ID topilmadi"};
constexpr GateText kNoBranch{"Filial topilmadi", "Filial topilmadi"};
constexpr GateText kNoProductId{"router.invalid_product_id", "Invalid product ID"};
constexpr GateText kNoChatUser{"router.chat_user_missing", "Foydalanuvchi ma'lumotlari topilmadi"};
constexpr GateText kPageFailed{"route_error", "Sahifani ochib bo‘lmadi"};

ArgumentReader queryIfPresent(const QString& key) {
    return [key](const RouteState& state, RouteArguments& arguments) {
        if (state.queryParams.contains(key)) {
            arguments.set(key, state.query(key));
        }
    };
}

ArgumentReader queryOr(const QString& key, const QString& fallback) {
    return [key, fallback](const RouteState& state, RouteArguments& arguments) {
        arguments.set(key, state.query(key, fallback));
    };
}

ArgumentReader requiredQuery(const QString& key) {
    return [key](const RouteState& state, RouteArguments& arguments) { arguments.set(key, state.requiredQuery(key)); };
}

ArgumentReader pathParameter(const QString& key) {
    return [key](const RouteState& state, RouteArguments& arguments) { arguments.set(key, state.param(key)); };
}

ArgumentReader wholeNumberQuery(const QString& key) {
    return [key](const RouteState& state, RouteArguments& arguments) {
        bool ok = false;
        const int value = state.query(key).toInt(&ok);
        arguments.set(key, ok ? value : 0);
    };
}

ArgumentReader flag(const QString& name, bool value) {
    return [name, value](const RouteState&, RouteArguments& arguments) { arguments.set(name, value); };
}

ArgumentReader all(std::initializer_list<ArgumentReader> readers) {
    return [list = std::vector<ArgumentReader>(readers)](const RouteState& state, RouteArguments& arguments) {
        for (const ArgumentReader& read : list) {
            read(state, arguments);
        }
    };
}

ArgumentReader customerList() {
    return [](const RouteState& state, RouteArguments& arguments) {
        arguments.set(QStringLiteral("customers"), state.requiredExtra<QList<CustomerTradeModel>>());
    };
}

template <typename T>
const T* entryOf(const ExtraMap& map, const QString& key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->has_value()) {
        return nullptr;
    }
    const T* value = std::any_cast<T>(&*found);
    if (!value) {
        throw RouteArgumentError("the extra entry " + key.toStdString() + " is of another kind");
    }
    return value;
}

// "/register": the starting values of the registration, all optional.
void readRegistration(const RouteState& state, RouteArguments& arguments) {
    const ExtraMap none;
    const ExtraMap* extra = state.extra.has_value() ? &state.requiredExtra<ExtraMap>() : &none;
    const QString* categoryId = entryOf<QString>(*extra, QStringLiteral("categoryId"));
    arguments.set(QStringLiteral("categoryId"), categoryId ? *categoryId : QString());
    if (const QString* name = entryOf<QString>(*extra, QStringLiteral("initialUsername"))) {
        arguments.set(QStringLiteral("initialUsername"), *name);
    }
    const auto chat = extra->find(QStringLiteral("initialChatId"));
    if (chat != extra->end() && chat->has_value()) {
        if (const int* small = std::any_cast<int>(&*chat)) {
            arguments.set(QStringLiteral("initialChatId"), qint64{*small});
        } else if (const qint64* large = std::any_cast<qint64>(&*chat)) {
            arguments.set(QStringLiteral("initialChatId"), *large);
        } else {
            throw RouteArgumentError("the chat id of the registration is not a whole number");
        }
    }
    const auto aiMode = extra->find(QStringLiteral("aiMode"));
    const bool* on = aiMode == extra->end() ? nullptr : std::any_cast<bool>(&*aiMode);
    arguments.set(QStringLiteral("aiMode"), on && *on);
}

// "/edit-content": the recipe, its id and the manufacture repository, all required.
void readContentEdit(const RouteState& state, RouteArguments& arguments) {
    const ExtraMap& extra = state.requiredExtra<ExtraMap>();
    const SingleContentModelNew* model = entryOf<SingleContentModelNew>(extra, QStringLiteral("model"));
    const QString* contentId = entryOf<QString>(extra, QStringLiteral("contentId"));
    const auto repository = extra.find(QStringLiteral("repository"));
    if (!model || !contentId || repository == extra.end() || !repository->has_value()) {
        throw RouteArgumentError("the recipe editor needs the recipe, its id and the repository");
    }
    arguments.set(QStringLiteral("model"), *model);
    arguments.set(QStringLiteral("contentId"), *contentId);
    arguments.set(QStringLiteral("repository"), *repository);
}

// The free audit's chat: its questions come as the extra object the sign-in page fetched.
void readAuditChat(const RouteState& state, RouteArguments& arguments) {
    arguments.set(QStringLiteral("questions"), state.extra.has_value()
                                                   ? state.requiredExtra<QList<boost::json::object>>()
                                                   : QList<boost::json::object>());
    arguments.set(QStringLiteral("categoryId"), state.query(QStringLiteral("categoryId")));
}

void readQuestions(const RouteState& state, RouteArguments& arguments) {
    arguments.set(QStringLiteral("questions"),
                  state.extra.has_value() ? state.requiredExtra<QVariantList>() : QVariantList());
    arguments.set(QStringLiteral("categoryId"), state.query(QStringLiteral("categoryId")));
}

}  // namespace

std::optional<QString> socialHubCardLocation(const QString& key) {
    static const QHash<QString, QString> locations{
        {QStringLiteral("ig_posts"), QStringLiteral("/socialpostspage?platform=INSTAGRAM")},
        {QStringLiteral("fb_posts"), QStringLiteral("/socialpostspage?platform=FACEBOOK")},
        {QStringLiteral("social_stories"), QStringLiteral("/social-stories")},
        {QStringLiteral("ig_chats"), QStringLiteral("/socialchat?platform=INSTAGRAM")},
        {QStringLiteral("fb_chats"), QStringLiteral("/socialchat?platform=FACEBOOK")},
        {QStringLiteral("ai_chat_reports"), QStringLiteral("/social-ai-reports")},
        {QStringLiteral("ai_catalog"), QStringLiteral("/ai-catalog")},
        {QStringLiteral("beauty_ai"), QStringLiteral("/beauty-ai")},
        {QStringLiteral("appointment_schedules"), QStringLiteral("/appointment-schedules")},
        {QStringLiteral("appointment_bookings"), QStringLiteral("/appointment-bookings")},
        {QStringLiteral("crm_customers"), QStringLiteral("/ai-crm-dashboard")},
        {QStringLiteral("customers"), QStringLiteral("/c")},
        {QStringLiteral("groups"), QStringLiteral("/customer-groups")},
        {QStringLiteral("birthday_greetings"), QStringLiteral("/birthday-greetings")},
        {QStringLiteral("lids"), QStringLiteral("/lids")},
        {QStringLiteral("sales_scripts"), QStringLiteral("/sales-scripts")},
        {QStringLiteral("customer_report"), QStringLiteral("/customer-report")},
        {QStringLiteral("tg_posts"), QStringLiteral("/botpost")},
        {QStringLiteral("tg_chats"), QStringLiteral("/tgchat")},
        {QStringLiteral("tg_reports"), QStringLiteral("/botlink")},
        {QStringLiteral("tg_settings"), QStringLiteral("/botsettings")},
        {QStringLiteral("web_settings"), QStringLiteral("/web-settings")},
    };
    const auto found = locations.find(key);
    return found == locations.end() ? std::nullopt : std::optional<QString>(*found);
}

AppRouter::AppRouter(ApiClient& client, AuthenticationBloc& authentication, AppRouterOptions options, QWidget* parent)
    : m_client(client), m_authentication(&authentication), m_options(std::move(options)) {
    if (!m_options.aiAssistantMode) {
        m_options.aiAssistantMode = aiAssistantModeFromPreferences(PersistentStorage(ApiClient::preferences()));
    }
    m_rules = std::make_shared<RedirectRules>(
        [bloc = m_authentication] { return bloc ? bloc->status() : AuthStatus::Unknown; }, m_options.aiAssistantMode,
        m_client.userStorage());

    toolkit::router::RouterConfig config;
    config.routes = routeTable();
    config.initialLocation = QStringLiteral("/a");
    config.redirect = [rules = m_rules](const RouteState& state) { return rules->redirect(state.path); };
    config.redirectLimit = 5;
    config.errorBuilder = [this](const RouteState&) { return errorPage(); };
    auto* router = new toolkit::router::Router(std::move(config), parent);
    m_router = router;
    router->refreshOn(&authentication, &AuthenticationBloc::stateChanged);
}

AppRouter::~AppRouter() {
    delete m_router.data();
}

QString AppRouter::titleOf(const QString& location) const {
    const PageTitle title = pageTitle(location);
    return title.translated && m_options.translate ? m_options.translate(title.text) : title.text;
}

std::vector<std::variant<Route, toolkit::router::ShellRoute>> AppRouter::routeTable() {
    std::vector<std::variant<Route, toolkit::router::ShellRoute>> table;
    std::vector<RouteEntry> top = topLevelEntries();
    // The shell route stands third, after the warehouse and production dashboards.
    for (size_t i = 0; i < top.size(); ++i) {
        if (i == 2) {
            toolkit::router::ShellRoute shell;
            shell.builder = [this](const RouteState&) {
                auto frame = std::make_unique<AppShellFrame>(m_client, m_options.decorations, m_options.aiAssistantMode,
                                                             m_options.translate);
                if (m_options.language) {
                    AppShellFrame* shown = frame.get();
                    followLanguage(*shown, *m_options.language, [shown] { shown->retitle(); });
                }
                return frame;
            };
            for (const RouteEntry& child : shellEntries()) {
                shell.routes.push_back(toRoute(child));
            }
            table.emplace_back(std::move(shell));
        }
        RouteEntry entry = top[i];
        entry.frameless = true;
        table.emplace_back(toRoute(entry));
    }
    return table;
}

std::vector<AppRouter::RouteEntry> AppRouter::topLevelEntries() const {
    const auto loginPage = [](bool aiMode, bool startSignUp) {
        return all({flag(QStringLiteral("aiMode"), aiMode), flag(QStringLiteral("startSignUp"), startSignUp)});
    };
    return {
        {.path = "/warehouse-dashboard", .page = "RoravuzuDashboardScreen", .roleDashboard = true},
        {.path = "/production-dashboard",
         .page = "ProductionDashboardPage",
         .read = queryOr("username", {}),
         .roleDashboard = true},
        {.path = "/task/add", .page = "TaskAddPage"},
        {.path = "/trader-dashboard", .page = "TraderDashboardPage", .roleDashboard = true},
        {.path = "/taskManagement", .page = "TaskManagementPage", .read = queryIfPresent("taskId")},
        {.path = "/editProduct", .page = "EditProductPage", .read = queryIfPresent("productId")},
        {.path = "/customer-map", .page = "CustomerMapsPage", .read = customerList()},
        {.path = "/register", .page = "RegisterScreen", .read = readRegistration, .name = "register"},
        {.path = "/ai-assistant", .page = "AiAssistantEntryPage"},
        {.path = "/ai-login", .page = "LoginPage", .read = loginPage(true, false)},
        {.path = "/ai-register-start", .page = "LoginPage", .read = loginPage(true, true)},
        {.path = "/login", .page = "LoginPage", .read = loginPage(false, false)},
        {.path = "/audit-chat", .page = "AuditChatPage", .read = readAuditChat},
    };
}

std::vector<AppRouter::RouteEntry> AppRouter::shellEntries() const {
    const ArgumentReader platform = queryOr("platform", "INSTAGRAM");
    const ArgumentReader tab = wholeNumberQuery("tab");
    const ArgumentReader warehouseOff = flag("warehouseWorkspace", false);
    return {
        {.path = "/a", .page = "HomeScreen"},
        {.path = "/managment-home", .page = "ManagementPage"},
        {.path = "/c",
         .page = "FetchCustomersPage",
         .children = {{.path = "customerDetail",
                       .page = "CustomerDetailPage",
                       .read = requiredQuery("customerId"),
                       .name = "customer_detail"}}},
        {.path = "/taskDetail", .page = "TaskManagementPage", .read = queryIfPresent("taskId")},
        {.path = "/agent-dashboard",
         .page = "AgentDashboardPage",
         .read = queryOr("username", {}),
         .roleDashboard = true},
        {.path = "/customer-groups", .page = "CustomerGroups"},
        {.path = "/customer-maps", .page = "CustomerMapsPage", .read = customerList()},
        {.path = "/customer-report", .page = "CustomerReportScreen"},
        {.path = "/birthday-greetings", .page = "BirthdayGreetingsPage", .gate = Gate::BusinessIdPage},
        // The whole location is the page's identity: another query opens a fresh leads page.
        {.path = "/lids",
         .page = "LidsPage",
         .read = [](const RouteState& state,
                    RouteArguments& arguments) { arguments.set(QStringLiteral("pageKey"), state.location); }},
        {.path = "/sales-scripts", .page = "SalesScriptsPage"},
        {.path = "/sales-scripts/:id", .page = "SalesScriptDetailPage", .read = pathParameter("id")},
        {.path = "/unsoldproducts", .page = "UnsoldProductsPage"},
        {.path = "/aigrid", .page = "TopicsGridPage"},
        {.path = "/aichat", .page = "AIChatPage"},
        {.path = "/web-settings", .page = "WebSettingsPage", .gate = Gate::BusinessIdPage},
        {.path = "/web-categories", .page = "WebCategoriesPage", .gate = Gate::BusinessIdPage},
        {.path = "/market-reviews", .page = "MarketReviewsPage", .gate = Gate::BusinessIdPage},
        {.path = "/market-support", .page = "MarketSupportInboxPage", .gate = Gate::BusinessIdPage},
        {.path = "/market-customer-verifications",
         .page = "MarketCustomerVerificationsPage",
         .gate = Gate::BusinessIdPage},
        {.path = "/market-customer-campaigns", .page = "MarketCustomerCampaignPage", .gate = Gate::BusinessIdPage},
        {.path = "/website-builder", .page = "WebsiteBuilderPage", .gate = Gate::BusinessIdPage},
        {.path = "/barcode", .page = "SearchProductsBarcodePage"},
        {.path = "/barcode-parser", .page = "BarcodeParserPage"},
        {.path = "/narx", .page = "PriceTagGeneratorPage"},
        {.path = "/purchased-products-report",
         .page = "PurchasedProductsReportPage",
         .name = "purchased-products-report"},
        {.path = "/scale-settings", .page = "ScaleManagementPage"},
        {.path = "/faq-list", .page = "FaqListPage"},
        {.path = "/faq-add", .page = "FaqAddPage"},
        {.path = "/social-ai-reports", .page = "SocialChatReportScreen", .gate = Gate::BusinessIdPage},
        {.path = "/ai-catalog", .page = "AiCatalogPage", .gate = Gate::RequiredBusinessId},
        {.path = "/social-stories", .page = "SocialStoriesPage", .gate = Gate::RequiredBusinessId},
        {.path = "/beauty-ai", .page = "BeautyAiPage", .gate = Gate::RequiredBusinessId},
        {.path = "/ai-crm-dashboard", .page = "AiCrmDashboardPage"},
        {.path = "/appointment-schedules", .page = "AppointmentSchedulePage", .gate = Gate::RequiredBusinessId},
        {.path = "/appointment-bookings", .page = "AppointmentBookingPage", .gate = Gate::RequiredBusinessId},
        {.path = "/socialchat", .page = "SocialChatPage", .read = platform, .gate = Gate::RequiredBusinessIdPage},
        {.path = "/socialdash",
         .page = "SocialHubCards",
         .read =
             [this](const RouteState&, RouteArguments& arguments) {
                 arguments.set(QStringLiteral("onCard"), std::function<void(const QString&)>(
                                                             [this](const QString& key) { onSocialHubCard(key); }));
             }},
        {.path = "/botpost", .page = "BotBroadcastPage", .gate = Gate::BusinessId},
        {.path = "/botsettings", .page = "TelegramSettingsPage", .gate = Gate::BusinessId},
        {.path = "/sold-products-report", .page = "SoldProductsReportPage", .name = "sold-products-report"},
        // The business id is awaited but the page does not take it; the bot posts page names
        // the post in the query, which is empty otherwise.
        {.path = "/tgpostcomment",
         .page = "PostCommentsPage",
         .read = queryOr("postId", {}),
         .gate = Gate::BusinessId,
         .takesBusinessId = false},
        {.path = "/socialpostspage", .page = "SocialPostsPage", .read = platform, .gate = Gate::RequiredBusinessIdPage},
        {.path = "/botlink", .page = "LinksPage", .gate = Gate::BusinessId},
        {.path = "/planning-add", .page = "SalesPlanChatScreen"},
        {.path = "/planlar", .page = "BranchAndSalesDetailsPage"},
        {.path = "/products", .page = "ProductScreen", .read = tab},
        {.path = "/revision", .page = "ReviziyaScreen"},
        {.path = "/low-stock", .page = "LowStockPage"},
        {.path = "/waste", .page = "WasteScreen"},
        {.path = "/base-to-base", .page = "BarzadanBazagaScreen"},
        {.path = "/trades", .page = "FetchTradesPage"},
        {.path = "/nasiya-sales", .page = "HalolNasiyaSalesPage"},
        {.path = "/trade-window",
         .page = "TradeWindowPage",
         .read = queryIfPresent("customerId"),
         .name = "/trade-window"},
        {.path = "/trade-statistics", .page = "TradeStatisticsScreen"},
        {.path = "/chat", .page = "UserListScreen"},
        {.path = "/chat/:chatRoomId",
         .page = "ChatScreen",
         .read = pathParameter("chatRoomId"),
         .gate = Gate::ChatUser},
        {.path = "/suppliers",
         .page = "TaminotchiScreen",
         .read =
             [](const RouteState& state, RouteArguments& arguments) {
                 arguments.set(QStringLiteral("add"), state.query(QStringLiteral("add")) == QStringLiteral("true"));
             }},
        {.path = "/suppliers-report", .page = "Haridlarxisoboti"},
        {.path = "/business-categories", .page = "BusinessCategoryPage"},
        {.path = "/workflow_config_screen",
         .page = "WorkflowConfigScreen",
         .read = all({queryOr("branchId", {}), queryOr("businessId", {})})},
        {.path = "/exchange-workflow-settings", .page = "ExchangeWorkflowSettingsPage", .gate = Gate::BusinessId},
        {.path = "/return-approvals", .page = "ReturnApprovalsPage"},
        {.path = "/return-approval-settings", .page = "ReturnApprovalSettingsPage", .gate = Gate::BusinessId},
        {.path = "/fetchPurchasesPage",
         .page = "FetchPurchasesPage",
         .read = warehouseOff,
         .children = {{.path = "editPurchasePage",
                       .page = "EditPurchasePage",
                       .read = all({queryIfPresent("purchaseId"), warehouseOff}),
                       .name = "editPurchasePage"}}},
        {.path = "/purchase-expenses", .page = "HaridXarajatlari", .gate = Gate::PurchaseBusinessId},
        {.path = "/purchase-statistics", .page = "PurchaseStatisticsScreen"},
        {.path = "/purchase-recomend", .page = "LowStockPage"},
        {.path = "/referral", .page = "ReferralSummaryPage"},
        {.path = "/referral-request", .page = "WithdrawRequestsPage"},
        {.path = "/question-answer", .page = "QuestionAnswerPage", .read = readQuestions},
        {.path = "/manage-questions", .page = "ManageQuestionsPage"},
        {.path = "/business-category", .page = "BusinessCategoryPage"},
        {.path = "/product-turnover", .page = "ProductTurnoverPage"},
        {.path = "/sourse", .page = "CoursePage"},
        {.path = "/ai-responses", .page = "CustomAIResponsesPage"},
        {.path = "/outlays", .page = "FetchOutlaysPage"},
        {.path = "/outlay-categories", .page = "FetchOutlaysCategoryPage"},
        {.path = "/outlay-statistics", .page = "OutlayStatisticsScreen"},
        // The page reads "waitingId" itself.
        {.path = "/waitingDetail", .page = "WaitingScreen"},
        {.path = "/cars", .page = "CarsScreen"},
        {.path = "/tgchat",
         .page = "TgTelegramCustomersPage",
         .read = all({queryIfPresent("branchId"),
                      [](const RouteState& state, RouteArguments& arguments) {
                          arguments.set(QStringLiteral("includeMany"),
                                        state.query(QStringLiteral("includeMany"), QStringLiteral("false")).toLower() ==
                                            QStringLiteral("true"));
                      }}),
         .gate = Gate::RequiredBusinessIdPage},
        {.path = "/delivery-recommendations", .page = "CustomerDeliveryListPage", .read = tab},
        {.path = "/regions", .page = "RegionPage"},
        {.path = "/content", .page = "FetchContentPage"},
        {.path = "/production", .page = "FetchProductionPage"},
        {.path = "/production-cost-corrections", .page = "ProductionCostCorrectionPage"},
        {.path = "/production-requests", .page = "ProductionRequestsPage"},
        {.path = "/production-request-workflow-settings",
         .page = "ProductionRequestWorkflowSettingsPage",
         .gate = Gate::BranchWorkflow},
        {.path = "/service-categories", .page = "ServiceCategoryPage"},
        {.path = "/services", .page = "ServiceListPage"},
        {.path = "/cost-types", .page = "FetchCostTypePage"},
        {.path = "/pr-report", .page = "ProductionReports"},
        {.path = "/hr-manager", .page = "HrManagerHome"},
        {.path = "/reports", .page = "GridDashboard"},
        {.path = "/warehouse", .page = "RoravuzuScreen"},
        {.path = "/staff-list", .page = "StaffScreen", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/dismissed-staff", .page = "DismissedStaffPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/attendance", .page = "AttendancePage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/attendance-ranking", .page = "AttendanceRankingPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/attendance-qr", .page = "QRScreen"},
        {.path = "/org-structure", .page = "OrgStructurePage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/hr-standards", .page = "HrStandardsPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/group-chats", .page = "HrGroupChatRoomsPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/support-chat", .page = "SupportChatScreen"},
        {.path = "/support-inbox", .page = "SupportInboxScreen"},
        {.path = "/org-generator", .page = "OrgGeneratorChatPage"},
        {.path = "/mission-values", .page = "HrMissionValuesPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/business-vision", .page = "BusinessVisionPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/business-diagnostic", .page = "DiagnosticDashboardPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/additional-tasks", .page = "AdditionalTaskPage"},
        {.path = "/task-assignment", .page = "TaskAssignmentPage"},
        {.path = "/recruiting-vacancies", .page = "HrRecruitingVacancyListPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/recruiting-applications",
         .page = "HrRecruitingApplicationsPage",
         .gate = Gate::RequiredBusinessIdPage},
        {.path = "/recruiting-statuses", .page = "HrRecruitingStatusPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/recruiting-settings", .page = "HrRecruitingSettingsPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/adaptation-tasks", .page = "AdaptationTasksPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/salary-payment", .page = "SalaryPaymentPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/salary-assignment", .page = "SalaryAssignmentPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/salary-list", .page = "SalaryListPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/lms", .page = "HrLmsPage", .gate = Gate::RequiredBusinessIdPage},
        {.path = "/my-lessons", .page = "EmployeeLessonList", .gate = Gate::UserId},
        {.path = "/delivery", .page = "DeliveryScreen", .gate = Gate::UserId},
        {.path = "/analytics", .page = "PlanningScreen", .gate = Gate::SalesPlan},
        {.path = "/settings", .page = "SettingsPage", .gate = Gate::SettingsBusinessId},
        {.path = "/fetchCategoriesPage", .page = "FetchCategoriesPage"},
        {.path = "/edit-content", .page = "EditContentPageNew", .read = readContentEdit},
        {.path = "/fetchBrandsPage", .page = "FetchBrandsPage"},
        {.path = "/fetchProductTypesPage", .page = "FetchProductTypesPage"},
        {.path = "/returned-products-history", .page = "ReturnedProductsHistoryPage"},
        {.path = "/delivery-dashboard", .page = "DeliveryScreen", .read = queryOr("userId", {})},
        {.path = "/fetchProductionPage",
         .page = "FetchProductionPage",
         .children = {{.path = "editProductionPage", .page = "EditProductionPage", .name = "editProductionPage"}}},
        {.path = "/d", .page = "FetchOutlaysPage"},
        {.path = "/e", .page = "FetchOutlaysCategoryPage"},
        {.path = "/fetchCarsPage", .page = "FetchCarsPage"},
        {.path = "/kitchenOutlayPage", .page = "KitchenOutlayPage"},
        {.path = "/constructionOutlayPage", .page = "ConstructionOutlayPage"},
        {.path = "/info-product",
         .page = "ProductInfoPage",
         .read = queryOr("productId", {}),
         .gate = Gate::ProductId,
         .name = "info-product"},
    };
}

Route AppRouter::toRoute(const RouteEntry& entry) {
    Route route;
    route.path = entry.path;
    route.name = entry.name;
    route.builder = [this, entry](const RouteState& state) -> std::unique_ptr<QWidget> {
        RouteArguments arguments;
        if (entry.read) {
            try {
                entry.read(state, arguments);
            } catch (const std::exception& e) {
                // Told in the route's own place, its frame kept around it (menu, tabs), so the
                // user goes on from there; why it failed is for the log.
                qWarning("%s cannot be opened: %s", qPrintable(state.location), e.what());
                return errorPage();
            }
        }
        switch (entry.gate) {
        case Gate::None:
            return buildPage(entry, state, arguments);
        case Gate::ProductId:
            if (arguments.get<QString>(QStringLiteral("productId")).isEmpty()) {
                return gateMessagePage(kNoProductId);
            }
            return buildPage(entry, state, arguments);
        case Gate::ChatUser:
            if (!state.extra.has_value()) {
                return gateMessagePage(kNoChatUser);
            }
            arguments.set(QStringLiteral("chatUser"), state.extra);
            return buildPage(entry, state, arguments);
        default:
            break;
        }
        auto gated = std::make_unique<GatedPage>();
        runGate(QPointer<QWidget>(gated.get()), entry, state, arguments);
        return gated;
    };
    for (const RouteEntry& child : entry.children) {
        route.routes.push_back(toRoute(child));
    }
    return route;
}

QStringList AppRouter::builtPagePaths() const {
    return pagePaths(true);
}

QStringList AppRouter::routedPagePaths() const {
    return pagePaths(false);
}

void AppRouter::visitEntries(const std::function<bool(const RouteEntry&, const QString&)>& visit) const {
    // Children stand under their parent's path; `visit` returning false ends the walk.
    bool going = true;
    const std::function<void(const RouteEntry&, const QString&)> walk = [&](const RouteEntry& entry,
                                                                            const QString& parent) {
        const QString path = entry.path.startsWith(u'/') ? entry.path : parent + u'/' + entry.path;
        if (!going || path.contains(u':'))
            return;
        going = visit(entry, path);
        for (const RouteEntry& child : entry.children)
            walk(child, path);
    };
    for (const RouteEntry& entry : topLevelEntries())
        walk(entry, QString());
    for (const RouteEntry& entry : shellEntries())
        walk(entry, QString());
}

QStringList AppRouter::pagePaths(bool builtOnly) const {
    QStringList paths;
    visitEntries([&](const RouteEntry& entry, const QString& path) {
        if ((!builtOnly || m_options.pages.find(entry.page)) && !paths.contains(path))
            paths.append(path);
        return true;
    });
    return paths;
}

std::optional<QString> AppRouter::pathOfPage(const QString& pageName) const {
    if (!hasPage(pageName))
        return std::nullopt;
    std::optional<QString> found;
    visitEntries([&](const RouteEntry& entry, const QString& path) {
        if (entry.page == pageName)
            found = path;
        return !found;
    });
    return found;
}

std::unique_ptr<QWidget> AppRouter::buildPage(const RouteEntry& entry, const RouteState& state,
                                              const RouteArguments& arguments) const {
    static const QString resolver = QStringLiteral("RoleDashboardResolverPage");
    if (entry.roleDashboard && entry.frameless && !m_options.pages.find(entry.page) &&
        !m_options.pages.find(resolver)) {
        // A user lands on a role dashboard; until it exists, its placeholder offers sign-out.
        std::function<QString(const QString&)> translate = m_options.translate;
        if (!translate)
            translate = [](const QString& key) { return key; };
        return std::make_unique<PlaceholderPage>(entry.page, titleOf(state.location), std::move(translate),
                                                 [bloc = m_authentication] {
                                                     if (bloc)
                                                         bloc->add(LoggedOut{});
                                                 });
    }
    if (!entry.roleDashboard || !m_options.pages.find(resolver)) {
        return buildNamed(entry.page, state, arguments);
    }
    // The role's composed dashboard when it has one; the fallback page otherwise.
    RouteArguments withFallback = arguments;
    withFallback.set(QStringLiteral("fallback"),
                     std::function<std::unique_ptr<QWidget>()>(
                         [this, page = entry.page, state, arguments] { return buildNamed(page, state, arguments); }));
    return buildNamed(resolver, state, withFallback);
}

std::function<void(const QString&)> AppRouter::locationOpener() const {
    return [this](const QString& location) {
        if (m_router)
            m_router->go(location);
    };
}

std::unique_ptr<QWidget> AppRouter::embeddedPage(const QString& pageName, const RouteArguments& arguments,
                                                 const QString& title) const {
    const PageFactory* factory = m_options.pages.find(pageName);
    if (!factory)
        return std::make_unique<PlaceholderPage>(pageName, title);
    const RouteState state;
    return (*factory)(PageRequest{state, arguments, m_client, *this, title});
}

std::unique_ptr<QWidget> AppRouter::buildNamed(const QString& pageName, const RouteState& state,
                                               const RouteArguments& arguments) const {
    const QString title = titleOf(state.location);
    if (const PageFactory* factory = m_options.pages.find(pageName)) {
        return (*factory)(PageRequest{state, arguments, m_client, *this, title});
    }
    auto placeholder = std::make_unique<PlaceholderPage>(pageName, title);
    if (state.path == u"/a")
        return placeholder;
    withHomeButton(*placeholder, [this, location = state.location] { return titleOf(location); });
    return placeholder;
}

QString AppRouter::translated(const QString& key, const QString& uzbek) const {
    return m_options.translate ? m_options.translate(key) : uzbek;
}

void AppRouter::withHomeButton(PlaceholderPage& page, std::function<QString()> title) const {
    const auto homeText = [this] { return translated(QStringLiteral("home"), QStringLiteral("Bosh sahifa")); };
    page.addHomeButton(homeText(), [router = m_router] {
        if (router)
            router->go(QStringLiteral("/a"));
    });
    if (m_options.language) {
        PlaceholderPage* shown = &page;
        followLanguage(page, *m_options.language,
                       [shown, title = std::move(title), homeText] { shown->retitle(title(), homeText()); });
    }
}

void AppRouter::keepTranslated(QLabel& label, const GateText& text) const {
    const QString key = QString::fromUtf8(text.key);
    const QString uzbek = QString::fromUtf8(text.uzbek);
    label.setText(translated(key, uzbek));
    if (m_options.language) {
        QLabel* shown = &label;
        followLanguage(label, *m_options.language, [shown, translate = m_options.translate, key, uzbek] {
            shown->setText(translate ? translate(key) : uzbek);
        });
    }
}

std::unique_ptr<QWidget> AppRouter::gateMessagePage(const GateText& text) const {
    auto page = messagePage({});
    keepTranslated(*messageOf(*page), text);
    return page;
}

// A location without a page, or a page asked without what it needs: the router has logged
// why; the user is told the page could not be opened and is offered the way home.
std::unique_ptr<QWidget> AppRouter::errorPage() const {
    const auto title = [this] {
        return translated(QStringLiteral("route_error"), QStringLiteral("Sahifani ochib bo‘lmadi"));
    };
    auto page = std::make_unique<PlaceholderPage>(QStringLiteral("RouterErrorPage"), title());
    page->setObjectName(QStringLiteral("routerErrorPage"));
    withHomeButton(*page, title);
    return page;
}

QCoro::Task<void> AppRouter::runGate(QPointer<QWidget> page, RouteEntry entry, RouteState state,
                                     RouteArguments arguments) const {
    // After every read: a page that left takes this router with it, so nothing here is touched.
    const auto show = [&](auto&& content) {
        auto* gated = static_cast<GatedPage*>(page.data());
        try {
            gated->showPage(content());
        } catch (const std::exception& e) {
            // The reason is for the log; the user is told the page could not be opened.
            qWarning("page of %s not built: %s", qPrintable(state.path), e.what());
            keepTranslated(*gated->showMessage({}), kPageFailed);
        }
    };
    const UserStorage& session = m_client.userStorage();
    if (entry.gate == Gate::SalesPlan) {
        const bool hasPlan = co_await businessHasSalesPlan(m_client);
        if (page) {
            entry.page = hasPlan ? QStringLiteral("BranchAndSalesDetailsPage") : QStringLiteral("PlanningScreen");
            show([&] { return buildPage(entry, state, arguments); });
        }
        co_return;
    }
    std::optional<QString> value;
    try {
        if (entry.gate == Gate::UserId) {
            value = co_await session.fetchUserId();
        } else {
            value = co_await session.fetchBusinessID();
        }
    } catch (const std::exception&) {
        value.reset();
    }
    if (!page) {
        co_return;
    }
    auto* gated = static_cast<GatedPage*>(page.data());
    switch (entry.gate) {
    case Gate::BusinessId:
    case Gate::BusinessIdPage:
        // A failed read keeps the progress indicator.
        if (!value) {
            co_return;
        }
        break;
    case Gate::RequiredBusinessId:
    case Gate::RequiredBusinessIdPage:
        if (!value || value->isEmpty()) {
            keepTranslated(*gated->showMessage({}), kBusinessIdNotFound);
            co_return;
        }
        break;
    case Gate::PurchaseBusinessId:
        if (!value) {
            keepTranslated(*gated->showMessage({}), kBusinessIdNotFound);
            co_return;
        }
        break;
    case Gate::SettingsBusinessId:
        if (!value) {
            keepTranslated(*gated->showMessage({}), kBusinessIdUnread);
            co_return;
        }
        break;
    case Gate::UserId:
        if (!value) {
            keepTranslated(*gated->showMessage({}), kUserIdNotFound);
            co_return;
        }
        arguments.set(QStringLiteral("userId"), *value);
        show([&] { return buildPage(entry, state, arguments); });
        co_return;
    case Gate::BranchWorkflow: {
        if (!value) {
            co_return;
        }
        QList<BranchModel> branches;
        try {
            branches = co_await session.fetchBranches();
        } catch (const std::exception&) {
            branches.clear();
        }
        if (!page) {
            co_return;
        }
        if (branches.isEmpty()) {
            keepTranslated(*gated->showMessage({}), kNoBranch);
            co_return;
        }
        break;
    }
    default:
        break;
    }
    if (entry.takesBusinessId) {
        arguments.set(QStringLiteral("businessId"), *value);
    }
    show([&] { return buildPage(entry, state, arguments); });
}

void AppRouter::onSocialHubCard(const QString& key) const {
    if (const std::optional<QString> location = socialHubCardLocation(key)) {
        if (m_router) {
            m_router->go(*location);
        }
        return;
    }
    const auto action = m_options.socialHubActions.find(key);
    if (action != m_options.socialHubActions.end() && *action) {
        (*action)();
    }
}

}  // namespace kavsar
