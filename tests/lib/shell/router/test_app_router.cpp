#include "core/api_client/api_client.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/repositories/user_repository.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/router/app_router.h"
#include "shell/router/gated_page.h"
#include "shell/router/placeholder_page.h"
#include "shell/router/route_lists.h"
#include "support/http/fake_http_server.h"
#include "support/main/test_main.h"

#include "lib/shell/shell_testing.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;
using kavsar::testing::run;
using kavsar::testing::token;
using kavsar::testing::translated;

namespace {

// The page a location shows, unwrapped from its gate.
QWidget* shownPage(toolkit::router::Router& router) {
    QWidget* page = router.currentPage();
    if (auto* gated = qobject_cast<GatedPage*>(page)) {
        return gated->page();
    }
    return page;
}

QString gateMessageOf(QWidget* page) {
    auto* label = page ? page->findChild<QLabel*>(QStringLiteral("gateMessage")) : nullptr;
    return label ? label->text() : QString();
}

// A value the table handed a page, as a variant for comparison.
QVariant argumentValue(const RouteArguments& arguments, const QString& key) {
    if (!arguments.contains(key)) {
        return {};
    }
    try {
        return arguments.get<QString>(key);
    } catch (const std::exception&) {
    }
    try {
        return arguments.get<int>(key);
    } catch (const std::exception&) {
    }
    try {
        return arguments.get<bool>(key);
    } catch (const std::exception&) {
    }
    try {
        return arguments.get<qint64>(key);
    } catch (const std::exception&) {
    }
    return arguments.get<QVariantList>(key);
}

}  // namespace

Q_DECLARE_METATYPE(std::any)

class TestAppRouter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        QVERIFY(m_server.listen());
        ApiClientSettings settings;
        settings.http.baseUrl = m_server.url(QStringLiteral("/api/"));
        m_client.emplace(*m_storage, settings);
        m_users.emplace(*m_client, *m_storage);
        m_bloc.emplace(*m_users);
    }

    void init() {
        run(m_client->tokenStep().setToken(token(QStringLiteral("tok-1"))));
        run(m_storage->clearOnLogout());
        m_aiMode = false;
        m_modeDelay = std::chrono::milliseconds(0);
        m_server.clearRoutes();
        m_server.clearRequests();
        QTRY_COMPARE(m_bloc->status(), AuthStatus::Authenticated);
    }

    void cleanup() { m_router.reset(); }

    // --- redirect rules ---

    void redirectRules_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("aiMode");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("firstName");  // "-": no stored user
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");  // empty: shown as asked

        const int out = int(AuthStatus::Unauthenticated);
        const int in = int(AuthStatus::Authenticated);
        const int unknown = int(AuthStatus::Unknown);
        const QStringList none;
        const QStringList agent{QStringLiteral("AGENT"), QStringLiteral("VIEW_REPORT")};
        QTest::newRow("out: home") << out << false << none << "-"
                                   << "/a"
                                   << "/login";
        QTest::newRow("out: no such route") << out << false << none << "-"
                                            << "/nowhere"
                                            << "/login";
        QTest::newRow("out: register") << out << false << none << "-"
                                       << "/register"
                                       << "";
        QTest::newRow("out: ai register start") << out << false << none << "-"
                                                << "/ai-register-start"
                                                << "";
        QTest::newRow("out: login") << out << true << none << "-"
                                    << "/login"
                                    << "";
        QTest::newRow("unknown counts as signed in") << unknown << false << none << "-"
                                                     << "/login"
                                                     << "/a";
        QTest::newRow("in: login") << in << false << none << "-"
                                   << "/login"
                                   << "/a";
        QTest::newRow("in: home, no roles") << in << false << none << "Ali"
                                            << "/a"
                                            << "";
        QTest::newRow("in: one core role") << in << false << agent << "Ali Vali"
                                           << "/a"
                                           << "/agent-dashboard?username=Ali%20Vali";
        QTest::newRow("in: a role named twice")
            << in << false << QStringList{QStringLiteral("AGENT"), QStringLiteral("AGENT")} << "Ali"
            << "/a"
            << "/agent-dashboard?username=Ali";
        QTest::newRow("in: two core roles")
            << in << false << QStringList{QStringLiteral("AGENT"), QStringLiteral("TRADER")} << "Ali"
            << "/a"
            << "";
        QTest::newRow("in: delivery") << in << false << QStringList{QStringLiteral("DELIVERY")} << "Ali"
                                      << "/a"
                                      << "/delivery-dashboard?userId=u-7";
        QTest::newRow("in: warehouse, Cyrillic name")
            << in << false << QStringList{QStringLiteral("RORAVUZU")} << QString::fromUtf8("Шер") << "/a"
            << "/warehouse-dashboard?username=%D0%A8%D0%B5%D1%80";
        QTest::newRow("in: trader") << in << false << QStringList{QStringLiteral("TRADER")} << "O'g'il"
                                    << "/a"
                                    << "/trader-dashboard?username=O'g'il";
        QTest::newRow("in: production") << in << false << QStringList{QStringLiteral("ISHLAB_CHIQARUVVCHI")} << "A&B"
                                        << "/a"
                                        << "/production-dashboard?username=A%26B";
        QTest::newRow("in: one role, no user") << in << false << agent << "-"
                                               << "/a"
                                               << "";
        QTest::newRow("in: only home leads to a dashboard") << in << false << agent << "Ali"
                                                            << "/products"
                                                            << "";
        QTest::newRow("mode: home") << in << true << agent << "Ali"
                                    << "/a"
                                    << "/socialdash";
        QTest::newRow("mode: products") << in << true << none << "-"
                                        << "/products"
                                        << "/socialdash";
        QTest::newRow("mode: leads") << in << true << none << "-"
                                     << "/lids"
                                     << "";
        QTest::newRow("mode: customers") << in << true << none << "-"
                                         << "/c"
                                         << "";
        QTest::newRow("mode: script detail") << in << true << none << "-"
                                             << "/sales-scripts/12"
                                             << "";
        QTest::newRow("mode: below a script detail") << in << true << none << "-"
                                                     << "/sales-scripts/12/x"
                                                     << "/socialdash";
        QTest::newRow("mode: login") << in << true << none << "-"
                                     << "/login"
                                     << "/socialdash";
        QTest::newRow("mode: unknown counts as signed in") << unknown << true << none << "-"
                                                           << "/a"
                                                           << "/socialdash";
    }

    void redirectRules() {
        QFETCH(int, status);
        QFETCH(bool, aiMode);
        QFETCH(QStringList, permissions);
        QFETCH(QString, firstName);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        run(m_storage->setPermissions(permissions));
        run(m_storage->setUserId(QStringLiteral("u-7")));
        if (firstName != QStringLiteral("-")) {
            UserModel user;
            user.id = QStringLiteral("u-7");
            user.firstName = firstName;
            run(m_storage->setUser(user));
        } else {
            m_preferences->remove(QLatin1String(UserStorage::kUserData));
        }
        const RedirectRules rules([status] { return AuthStatus(status); },
                                  [aiMode]() -> QCoro::Task<bool> { co_return aiMode; }, *m_storage);
        QCOMPARE(run(rules.redirect(path)), expected.isEmpty() ? std::nullopt : std::optional<QString>(expected));
    }

    void aiModePreference_data() {
        QTest::addColumn<QString>("stored");  // "-": absent
        QTest::addColumn<bool>("enabled");
        QTest::newRow("absent") << "-" << false;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
    }

    void aiModePreference() {
        QFETCH(QString, stored);
        QFETCH(bool, enabled);
        const QString key = QStringLiteral("ai_assistant_access_mode");
        if (stored == QStringLiteral("-")) {
            m_preferences->remove(key);
        } else {
            m_preferences->setValue(key, stored);
        }
        QCOMPARE(run(aiAssistantModeFromPreferences(PersistentStorage(m_preferences))()), enabled);
        m_preferences->remove(key);
    }

    void encodesAsUriComponent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space") << "Ali Vali"
                               << "Ali%20Vali";
        QTest::newRow("marks kept") << "a-b_c.d!e~f*g'h(i)"
                                    << "a-b_c.d!e~f*g'h(i)";
        QTest::newRow("query marks") << "a+b&c=d?e/f#g"
                                     << "a%2Bb%26c%3Dd%3Fe%2Ff%23g";
        QTest::newRow("uzbek letter") << QString::fromUtf8("Oʻ") << "O%CA%BB";
    }

    void encodesAsUriComponent() {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(encodeUriComponent(text), encoded);
    }

    // --- titles and lists ---

    void pageTitles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isKey");
        QTest::newRow("home") << "/a"
                              << "home" << true;
        QTest::newRow("customers") << "/c"
                                   << "Mijozlar" << true;
        QTest::newRow("customer detail has its own") << "/c/customerDetail"
                                                     << "route_titles.customer_detail" << true;
        QTest::newRow("script list") << "/sales-scripts"
                                     << "Sotuv scriptlari" << true;
        QTest::newRow("script detail") << "/sales-scripts/4"
                                       << "Sotuv scriptlari" << true;
        QTest::newRow("campaigns") << "/market-customer-campaigns" << QString::fromUtf8("Mijozlarni uyg\u2018otish")
                                   << true;
        QTest::newRow("expenses by letter") << "/d"
                                            << "Xarajatlar" << true;
        QTest::newRow("same page, its own title") << "/outlays"
                                                  << "route_titles.expenses" << true;
        QTest::newRow("settings") << "/settings"
                                  << "route_titles.settings" << true;
        QTest::newRow("a chat room") << "/chat/room-1"
                                     << "route_titles.chat" << true;
        QTest::newRow("no such route") << "/no-such-page"
                                       << "app_name" << true;
        QTest::newRow("agent dashboard") << "/agent-dashboard"
                                         << "Agent paneli" << true;
        // The purchase editor starts a purchase unless it is given one.
        QTest::newRow("new purchase") << "/fetchPurchasesPage/editPurchasePage"
                                      << "route_titles.purchase_add" << true;
        QTest::newRow("new purchase, empty id") << "/fetchPurchasesPage/editPurchasePage?purchaseId="
                                                << "route_titles.purchase_add" << true;
        QTest::newRow("a purchase edited") << "/fetchPurchasesPage/editPurchasePage?purchaseId=p-7"
                                           << "route_titles.purchase_edit" << true;
        QTest::newRow("another query changes no title") << "/fetchPurchasesPage?tab=2"
                                                        << "Xaridlar" << true;
    }

    void pageTitles() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(bool, isKey);
        QCOMPARE(pageTitle(path), (PageTitle{title, isKey}));
    }

    void routeLists() {
        QVERIFY(isAuthFreeRoute(QStringLiteral("/ai-login")));
        QVERIFY(!isAuthFreeRoute(QStringLiteral("/a")));
        QVERIFY(isAiAssistantAllowedRoute(QStringLiteral("/market-customer-campaigns")));
        QVERIFY(!isAiAssistantAllowedRoute(QStringLiteral("/market-reviews")));
        QVERIFY(!isAiAssistantAllowedRoute(QStringLiteral("/sales-scripts/")));
        QVERIFY(isAiAssistantCrmRoute(QStringLiteral("/sales-scripts/9")));
        QVERIFY(!isAiAssistantCrmRoute(QStringLiteral("/web-settings")));
        QVERIFY(!shouldWrapAiAssistantShell(QStringLiteral("/socialdash")));
        QVERIFY(shouldWrapAiAssistantShell(QStringLiteral("/lids")));
    }

    // --- the route table ---

    void everyRouteShowsItsPage_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<std::any>("extra");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");

        // No title given: the route's own, whatever its words, but never the application's name.
        const auto row = [](const char* location, const char* page, const QString& title = {}, std::any extra = {}) {
            QTest::newRow(location) << QString::fromLatin1(location) << extra << QString::fromLatin1(page) << title;
        };
        const QList<CustomerTradeModel> customers{CustomerTradeModel{}};
        ExtraMap content;
        content.insert(QStringLiteral("model"), SingleContentModelNew{});
        content.insert(QStringLiteral("contentId"), QStringLiteral("c-1"));
        content.insert(QStringLiteral("repository"), std::string("manufacture"));

        row("/warehouse-dashboard", "RoravuzuDashboardScreen");
        row("/production-dashboard?username=Ali", "ProductionDashboardPage");
        row("/task/add", "TaskAddPage");
        row("/trader-dashboard", "TraderDashboardPage");
        row("/taskManagement?taskId=3", "TaskManagementPage");
        row("/editProduct?productId=p-1", "EditProductPage");
        row("/customer-map", "CustomerMapsPage", translated("route_titles.customer_map"), customers);
        row("/a", "HomeScreen", translated("home"));
        row("/managment-home", "ManagementPage");
        row("/c", "FetchCustomersPage", translated("Mijozlar"));
        row("/c/customerDetail?customerId=5", "CustomerDetailPage");
        row("/taskDetail?taskId=1", "TaskManagementPage");
        row("/agent-dashboard?username=Ali", "AgentDashboardPage", translated("Agent paneli"));
        row("/customer-groups", "CustomerGroups", translated("Mijozlar guruhlari"));
        row("/customer-maps", "CustomerMapsPage", translated("route_titles.customer_maps"), customers);
        row("/customer-report", "CustomerReportScreen", translated("Mijozlar xisoboti"));
        row("/birthday-greetings", "BirthdayGreetingsPage");
        row("/lids", "LidsPage", translated("Lidlar"));
        row("/sales-scripts", "SalesScriptsPage", translated("Sotuv scriptlari"));
        row("/sales-scripts/s-1", "SalesScriptDetailPage", translated("Sotuv scriptlari"));
        row("/unsoldproducts", "UnsoldProductsPage");
        row("/aigrid", "TopicsGridPage");
        row("/aichat", "AIChatPage");
        row("/web-settings", "WebSettingsPage", translated("route_titles.web_settings"));
        row("/market-reviews", "MarketReviewsPage", translated("route_titles.market_reviews"));
        row("/market-support", "MarketSupportInboxPage", translated("route_titles.market_support"));
        row("/market-customer-verifications", "MarketCustomerVerificationsPage",
            translated("Mijozlarni tasdiqlash"));
        row("/market-customer-campaigns", "MarketCustomerCampaignPage", translated(QString::fromUtf8("Mijozlarni uyg\u2018otish")));
        row("/website-builder", "WebsiteBuilderPage");
        row("/barcode", "SearchProductsBarcodePage");
        row("/barcode-parser", "BarcodeParserPage");
        row("/narx", "PriceTagGeneratorPage");
        row("/purchased-products-report", "PurchasedProductsReportPage");
        row("/scale-settings", "ScaleManagementPage");
        row("/faq-list", "FaqListPage");
        row("/faq-add", "FaqAddPage");
        row("/social-ai-reports", "SocialChatReportScreen");
        row("/ai-catalog", "AiCatalogPage");
        row("/social-stories", "SocialStoriesPage");
        row("/beauty-ai", "BeautyAiPage");
        row("/ai-crm-dashboard", "AiCrmDashboardPage");
        row("/appointment-schedules", "AppointmentSchedulePage");
        row("/appointment-bookings", "AppointmentBookingPage", translated("route_titles.appointment_bookings"));
        row("/socialchat", "SocialChatPage");
        row("/socialdash", "SocialHubCards");
        row("/botpost", "BotBroadcastPage");
        row("/botsettings", "TelegramSettingsPage");
        row("/sold-products-report", "SoldProductsReportPage");
        row("/tgpostcomment", "PostCommentsPage");
        row("/socialpostspage", "SocialPostsPage");
        row("/botlink", "LinksPage");
        row("/planning-add", "SalesPlanChatScreen");
        row("/planlar", "BranchAndSalesDetailsPage");
        row("/products?tab=2", "ProductScreen", translated("products"));
        row("/revision", "ReviziyaScreen", translated("revision"));
        row("/low-stock", "LowStockPage");
        row("/waste", "WasteScreen");
        row("/base-to-base", "BarzadanBazagaScreen");
        row("/trades", "FetchTradesPage", translated("route_titles.trades"));
        row("/nasiya-sales", "HalolNasiyaSalesPage", translated("route_titles.nasiya_sales"));
        row("/trade-window?customerId=c-1", "TradeWindowPage", translated("Savdo oynasi"));
        row("/trade-statistics", "TradeStatisticsScreen", translated("route_titles.trade_statistics"));
        row("/chat", "UserListScreen");
        row("/chat/room-1", "ChatScreen", translated("route_titles.chat"), std::string("chat user"));
        row("/suppliers", "TaminotchiScreen", translated("suppliers"));
        row("/suppliers-report", "Haridlarxisoboti", translated("Taminotchilar xisoboti"));
        row("/business-categories", "BusinessCategoryPage");
        row("/workflow_config_screen", "WorkflowConfigScreen");
        row("/exchange-workflow-settings", "ExchangeWorkflowSettingsPage");
        row("/return-approvals", "ReturnApprovalsPage");
        row("/return-approval-settings", "ReturnApprovalSettingsPage");
        row("/fetchPurchasesPage", "FetchPurchasesPage", translated("Xaridlar"));
        row("/fetchPurchasesPage/editPurchasePage?purchaseId=9", "EditPurchasePage");
        row("/purchase-expenses", "HaridXarajatlari", translated("Harid Xarajatlari"));
        row("/purchase-statistics", "PurchaseStatisticsScreen", translated("Harid xisoboti"));
        row("/purchase-recomend", "LowStockPage");
        row("/referral", "ReferralSummaryPage");
        row("/referral-request", "WithdrawRequestsPage");
        row("/question-answer", "QuestionAnswerPage");
        row("/manage-questions", "ManageQuestionsPage");
        row("/business-category", "BusinessCategoryPage");
        row("/product-turnover", "ProductTurnoverPage");
        row("/sourse", "CoursePage");
        row("/ai-responses", "CustomAIResponsesPage");
        row("/outlays", "FetchOutlaysPage");
        row("/outlay-categories", "FetchOutlaysCategoryPage");
        row("/outlay-statistics", "OutlayStatisticsScreen");
        row("/waitingDetail?waitingId=w-1", "WaitingScreen", translated("Buyurtmalar"));
        row("/cars", "CarsScreen", translated("route_titles.cars"));
        row("/tgchat", "TgTelegramCustomersPage");
        row("/delivery-recommendations", "CustomerDeliveryListPage");
        row("/regions", "RegionPage");
        row("/content", "FetchContentPage");
        row("/production", "FetchProductionPage");
        row("/production-cost-corrections", "ProductionCostCorrectionPage");
        row("/production-requests", "ProductionRequestsPage");
        row("/production-request-workflow-settings", "ProductionRequestWorkflowSettingsPage");
        row("/service-categories", "ServiceCategoryPage");
        row("/services", "ServiceListPage");
        row("/cost-types", "FetchCostTypePage");
        row("/pr-report", "ProductionReports");
        row("/hr-manager", "HrManagerHome");
        row("/reports", "GridDashboard");
        row("/warehouse", "RoravuzuScreen");
        row("/staff-list", "StaffScreen", translated("Amaldagi hodimlar"));
        row("/dismissed-staff", "DismissedStaffPage", translated("Ishdan bo'shaganlar"));
        row("/delivery", "DeliveryScreen");
        row("/analytics", "PlanningScreen");
        row("/settings", "SettingsPage");
        row("/fetchCategoriesPage", "FetchCategoriesPage", translated("Kategoriyalar"));
        row("/edit-content", "EditContentPageNew", translated("route_titles.recipe_edit"), content);
        row("/fetchBrandsPage", "FetchBrandsPage", translated("Brendlar"));
        row("/fetchProductTypesPage", "FetchProductTypesPage", translated("Mahsulot turlari"));
        row("/returned-products-history", "ReturnedProductsHistoryPage");
        row("/delivery-dashboard?userId=u-1", "DeliveryScreen", translated("Yetkazib berish"));
        row("/fetchProductionPage", "FetchProductionPage");
        row("/fetchProductionPage/editProductionPage", "EditProductionPage");
        row("/d", "FetchOutlaysPage", translated("Xarajatlar"));
        row("/e", "FetchOutlaysCategoryPage", translated("Xarajat kategoriyalari"));
        row("/fetchCarsPage", "FetchCarsPage", translated("Avtomobil xarajatlari"));
        row("/kitchenOutlayPage", "KitchenOutlayPage", translated("Oshxona xarajatlari"));
        row("/constructionOutlayPage", "ConstructionOutlayPage", translated("Qurilish xarajatlari"));
        row("/info-product?productId=p-1", "ProductInfoPage");
    }

    void everyRouteShowsItsPage() {
        QFETCH(QString, location);
        QFETCH(std::any, extra);
        QFETCH(QString, page);
        QFETCH(QString, title);
        storeSession();
        makeRouter();
        m_router->router()->go(location, extra);
        QTRY_COMPARE(m_router->router()->currentLocation(), location);
        QTRY_VERIFY(qobject_cast<PlaceholderPage*>(shownPage(*m_router->router())));
        auto* placeholder = qobject_cast<PlaceholderPage*>(shownPage(*m_router->router()));
        QCOMPARE(placeholder->pageName(), page);
        const QString shownTitle = placeholder->findChild<QLabel*>(QStringLiteral("placeholderTitle"))->text();
        if (title.isEmpty()) {
            QVERIFY(!shownTitle.isEmpty());
            QCOMPARE_NE(shownTitle, translated("app_name"));
        } else {
            QCOMPARE(shownTitle, title);
        }
        // Nobody is left on a page without a way home, or out where the page is the home.
        const bool home = placeholder->findChild<QPushButton*>(QStringLiteral("placeholderHomeButton"));
        const bool signOut = placeholder->findChild<QPushButton*>(QStringLiteral("signOutButton"));
        QVERIFY2(home || signOut || location == u"/a", qPrintable(location));
    }

    void placeholderLeadsHome() {
        storeSession();
        makeRouter();
        m_router->router()->go(QStringLiteral("/manage-questions"));
        QTRY_VERIFY(qobject_cast<PlaceholderPage*>(shownPage(*m_router->router())));
        auto* home = shownPage(*m_router->router())->findChild<QPushButton*>(QStringLiteral("placeholderHomeButton"));
        QVERIFY(home);
        QCOMPARE(home->text(), translated("home"));
        home->click();
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/a"));
    }

    void signInRoutesShowWhileSignedOut_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("aiMode");
        QTest::addColumn<bool>("startSignUp");
        QTest::newRow("login") << "/login"
                               << "LoginPage" << false << false;
        QTest::newRow("ai login") << "/ai-login"
                                  << "LoginPage" << true << false;
        QTest::newRow("ai register start") << "/ai-register-start"
                                           << "LoginPage" << true << true;
        QTest::newRow("ai assistant") << "/ai-assistant"
                                      << "AiAssistantEntryPage" << false << false;
        QTest::newRow("register") << "/register"
                                  << "RegisterScreen" << false << false;
    }

    // A menu entry that names a page opens it at its route, only where this build has the page.
    void pagesAreFoundByName_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<std::optional<QString>>("path");
        QTest::newRow("staff list") << "StaffScreen" << true << std::optional<QString>(QStringLiteral("/staff-list"));
        QTest::newRow("not built here") << "StaffScreen" << false << std::optional<QString>();
        QTest::newRow("a child route") << "EditPurchasePage" << true
                                       << std::optional<QString>(
                                              QStringLiteral("/fetchPurchasesPage/editPurchasePage"));
        QTest::newRow("only behind a parameter") << "SalesScriptDetailPage" << true << std::optional<QString>();
        QTest::newRow("no route at all") << "EmployeeStandardsPage" << true << std::optional<QString>();
    }
    void pagesAreFoundByName() {
        QFETCH(QString, page);
        QFETCH(bool, registered);
        PageRegistry pages;
        if (registered)
            pages.add(page, [](const PageRequest&) { return std::make_unique<QWidget>(); });
        makeRouter(std::move(pages));
        QTEST(m_router->pathOfPage(page), "path");
    }

    void signInRoutesShowWhileSignedOut() {
        QFETCH(QString, location);
        QFETCH(QString, page);
        QFETCH(bool, aiMode);
        QFETCH(bool, startSignUp);
        run(m_client->unauthenticate());
        QTRY_COMPARE(m_bloc->status(), AuthStatus::Unauthenticated);
        PageRegistry pages;
        std::optional<RouteArguments> seen;
        pages.add(page, [&seen](const PageRequest& request) {
            seen = request.arguments;
            return std::make_unique<QWidget>();
        });
        makeRouter(std::move(pages));
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/login"));
        m_router->router()->go(location);
        QTRY_COMPARE(m_router->router()->currentLocation(), location);
        QTRY_VERIFY(seen);
        if (page == QStringLiteral("LoginPage")) {
            QCOMPARE(argumentValue(*seen, QStringLiteral("startSignUp")), QVariant(startSignUp));
        }
        if (page == QStringLiteral("AiAssistantEntryPage")) {
            QVERIFY(!seen->contains(QStringLiteral("aiMode")));
            return;
        }
        QCOMPARE(argumentValue(*seen, QStringLiteral("aiMode")), QVariant(aiMode));
    }

    void badArgumentsShowTheErrorPage_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<std::any>("extra");
        QTest::addColumn<bool>("framed");  // a page of the shell: told inside its frame
        ExtraMap withoutRepository;
        withoutRepository.insert(QStringLiteral("model"), SingleContentModelNew{});
        withoutRepository.insert(QStringLiteral("contentId"), QStringLiteral("c-1"));
        ExtraMap numericCategory;
        numericCategory.insert(QStringLiteral("categoryId"), 5);
        QTest::newRow("detail without customer") << "/c/customerDetail" << std::any() << true;
        QTest::newRow("detail with empty customer") << "/c/customerDetail?customerId=" << std::any() << true;
        QTest::newRow("map without customers") << "/customer-maps" << std::any() << true;
        QTest::newRow("map with a text") << "/customer-map" << std::any(QStringLiteral("x")) << false;
        QTest::newRow("recipe editor without extra") << "/edit-content" << std::any() << true;
        QTest::newRow("recipe editor without repository") << "/edit-content" << std::any(withoutRepository) << true;
        QTest::newRow("registration with a number") << "/register" << std::any(42) << false;
        QTest::newRow("registration with a numeric category") << "/register" << std::any(numericCategory) << false;
        QTest::newRow("questions of another kind") << "/question-answer" << std::any(QStringLiteral("q")) << true;
        QTest::newRow("no such route") << "/no-such-page" << std::any() << false;
    }

    void badArgumentsShowTheErrorPage() {
        QFETCH(QString, location);
        QFETCH(std::any, extra);
        const QString start = signOutForSignInRoute(location);
        makeRouter();
        QTRY_COMPARE(m_router->router()->currentLocation(), start);
        m_router->router()->go(location, extra);
        QTRY_COMPARE(m_router->router()->currentPage()->objectName(), QStringLiteral("routerErrorPage"));
        // Why it failed is for the log; the user reads that the page did not open, and goes home.
        QFETCH(bool, framed);
        const auto inFrame = [this] {
            auto* shell = m_router->router()->findChild<AppShellFrame*>();
            return shell && shell->decoration() && shell->decoration()->isAncestorOf(m_router->router()->currentPage());
        };
        QTRY_COMPARE(inFrame(), framed);
        QWidget* page = m_router->router()->currentPage();
        auto* title = page->findChild<QLabel*>(QStringLiteral("placeholderTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), translated("route_error"));
        auto* home = page->findChild<QPushButton*>(QStringLiteral("placeholderHomeButton"));
        QVERIFY(home);
        home->click();
        // Home is where the user started: the home screen, or the sign-in page when signed out.
        QTRY_COMPARE(m_router->router()->currentLocation(), start);
    }

    void argumentsHandedToPages_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<std::any>("extra");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");  // invalid: not handed over
        ExtraMap registration;
        registration.insert(QStringLiteral("categoryId"), QStringLiteral("cat-1"));
        registration.insert(QStringLiteral("initialUsername"), QStringLiteral("ali"));
        registration.insert(QStringLiteral("initialChatId"), 77);
        registration.insert(QStringLiteral("aiMode"), true);
        ExtraMap textualAiMode;
        textualAiMode.insert(QStringLiteral("aiMode"), QStringLiteral("true"));

        QTest::newRow("tab 1") << "/products?tab=1" << std::any() << "ProductScreen"
                               << "tab" << QVariant(1);
        QTest::newRow("tab not a number") << "/products?tab=x" << std::any() << "ProductScreen"
                                          << "tab" << QVariant(0);
        QTest::newRow("tab absent") << "/products?makeOnline=true" << std::any() << "ProductScreen"
                                    << "tab" << QVariant(0);
        QTest::newRow("delivery tab") << "/delivery-recommendations?tab=2" << std::any() << "CustomerDeliveryListPage"
                                      << "tab" << QVariant(2);
        QTest::newRow("add") << "/suppliers?add=true" << std::any() << "TaminotchiScreen"
                             << "add" << QVariant(true);
        QTest::newRow("add in capitals") << "/suppliers?add=TRUE" << std::any() << "TaminotchiScreen"
                                         << "add" << QVariant(false);
        QTest::newRow("include many in capitals")
            << "/tgchat?includeMany=TRUE" << std::any() << "TgTelegramCustomersPage"
            << "includeMany" << QVariant(true);
        QTest::newRow("include many absent") << "/tgchat" << std::any() << "TgTelegramCustomersPage"
                                             << "includeMany" << QVariant(false);
        QTest::newRow("chat platform default") << "/socialchat" << std::any() << "SocialChatPage"
                                               << "platform" << QVariant(QStringLiteral("INSTAGRAM"));
        QTest::newRow("posts platform") << "/socialpostspage?platform=FACEBOOK" << std::any() << "SocialPostsPage"
                                        << "platform" << QVariant(QStringLiteral("FACEBOOK"));
        QTest::newRow("gated business id") << "/web-settings" << std::any() << "WebSettingsPage"
                                           << "businessId" << QVariant(QStringLiteral("biz-1"));
        QTest::newRow("post comments take no business id") << "/tgpostcomment" << std::any() << "PostCommentsPage"
                                                           << "businessId" << QVariant();
        QTest::newRow("post comments without a post") << "/tgpostcomment" << std::any() << "PostCommentsPage"
                                                      << "postId" << QVariant(QString());
        QTest::newRow("post comments of a post") << "/tgpostcomment?postId=p%2F7" << std::any() << "PostCommentsPage"
                                                 << "postId" << QVariant(QStringLiteral("p/7"));
        QTest::newRow("stored user id") << "/delivery" << std::any() << "DeliveryScreen"
                                        << "userId" << QVariant(QStringLiteral("u-1"));
        QTest::newRow("registration defaults") << "/register" << std::any() << "RegisterScreen"
                                               << "categoryId" << QVariant(QString());
        QTest::newRow("registration chat id") << "/register" << std::any(registration) << "RegisterScreen"
                                              << "initialChatId" << QVariant(qint64(77));
        QTest::newRow("registration ai mode") << "/register" << std::any(registration) << "RegisterScreen"
                                              << "aiMode" << QVariant(true);
        QTest::newRow("ai mode only as a flag") << "/register" << std::any(textualAiMode) << "RegisterScreen"
                                                << "aiMode" << QVariant(false);
        QTest::newRow("questions absent") << "/question-answer" << std::any() << "QuestionAnswerPage"
                                          << "questions" << QVariant(QVariantList());
        QTest::newRow("question category") << "/question-answer?categoryId=k-1" << std::any() << "QuestionAnswerPage"
                                           << "categoryId" << QVariant(QStringLiteral("k-1"));
        QTest::newRow("leads keyed by location") << "/lids?sharedAudio=123" << std::any() << "LidsPage"
                                                 << "pageKey" << QVariant(QStringLiteral("/lids?sharedAudio=123"));
        QTest::newRow("script id") << "/sales-scripts/s-9" << std::any() << "SalesScriptDetailPage"
                                   << "id" << QVariant(QStringLiteral("s-9"));
        QTest::newRow("workflow defaults") << "/workflow_config_screen" << std::any() << "WorkflowConfigScreen"
                                           << "branchId" << QVariant(QString());
        QTest::newRow("dashboard name") << "/agent-dashboard?username=Ali%20Vali" << std::any() << "AgentDashboardPage"
                                        << "username" << QVariant(QStringLiteral("Ali Vali"));
        QTest::newRow("purchase editor") << "/fetchPurchasesPage/editPurchasePage?purchaseId=p-3" << std::any()
                                         << "EditPurchasePage"
                                         << "purchaseId" << QVariant(QStringLiteral("p-3"));
    }

    void argumentsHandedToPages() {
        QFETCH(QString, location);
        QFETCH(std::any, extra);
        QFETCH(QString, page);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        storeSession();
        signOutForSignInRoute(location);
        PageRegistry pages;
        std::optional<RouteArguments> seen;
        pages.add(page, [&seen](const PageRequest& request) {
            seen = request.arguments;
            return std::make_unique<QWidget>();
        });
        makeRouter(std::move(pages));
        m_router->router()->go(location, extra);
        QTRY_VERIFY(seen);
        QCOMPARE(argumentValue(*seen, key), value);
    }

    void gates_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QString>("message");  // empty: the page is shown
        QTest::newRow("required business id missing") << "/ai-catalog" << false << "tr:router.business_id_missing";
        QTest::newRow("required business id on a page") << "/socialchat" << false << "tr:router.business_id_missing";
        QTest::newRow("required business id present") << "/ai-catalog" << true << "";
        QTest::newRow("an empty id is passed on") << "/web-settings" << false << "";
        QTest::newRow("purchase expenses, empty id") << "/purchase-expenses" << false << "";
        QTest::newRow("no branches") << "/production-request-workflow-settings" << false << "tr:Filial topilmadi";
        QTest::newRow("product without id") << "/info-product" << true << "tr:router.invalid_product_id";
        QTest::newRow("chat without its user") << "/chat/room-1" << true << "tr:router.chat_user_missing";
    }

    void gates() {
        QFETCH(QString, location);
        QFETCH(bool, withSession);
        QFETCH(QString, message);
        if (withSession) {
            storeSession();
        }
        makeRouter();
        m_router->router()->go(location);
        QTRY_COMPARE(m_router->router()->currentLocation(), location);
        if (message.isEmpty()) {
            QTRY_VERIFY(qobject_cast<PlaceholderPage*>(shownPage(*m_router->router())));
        } else {
            QTRY_COMPARE(gateMessageOf(m_router->router()->currentPage()), message);
        }
    }

    void analyticsChoosesByTheSalesPlan_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("page");
        QTest::newRow("a plan") << 200 << QByteArray("{\"object\":{\"id\":\"p\"}}") << "BranchAndSalesDetailsPage";
        QTest::newRow("no plan") << 200 << QByteArray("{\"object\":null}") << "PlanningScreen";
        QTest::newRow("refused") << 404 << QByteArray("{}") << "PlanningScreen";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "PlanningScreen";
    }

    void analyticsChoosesByTheSalesPlan() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, page);
        storeSession();
        m_server.on("GET", QStringLiteral("/api/planning/branch-and-sales-details/biz-1"),
                    FakeResponse::json(status, body));
        makeRouter();
        m_router->router()->go(QStringLiteral("/analytics"));
        QTRY_VERIFY(qobject_cast<PlaceholderPage*>(shownPage(*m_router->router())));
        QCOMPARE(qobject_cast<PlaceholderPage*>(shownPage(*m_router->router()))->pageName(), page);
        QCOMPARE(m_server.requestCount(), 1);
        QCOMPARE(m_server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void salesPlanWithoutTokenSendsNothing() {
        storeSession();
        run(m_client->unauthenticate());
        QVERIFY(!run(businessHasSalesPlan(*m_client)));
        QCOMPARE(m_server.requestCount(), 0);
    }

    // --- redirects through the router ---

    void refreshFollowsTheAuthenticationState() {
        storeSession();
        run(m_storage->setPermissions({QStringLiteral("AGENT")}));
        makeRouter();
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/agent-dashboard?username=Ali%20Vali"));

        run(m_client->unauthenticate());
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/login"));

        // Signing in again on "/login" takes two redirects ("/a", then the dashboard), well within
        // the router's limit of five.
        run(m_client->tokenStep().setToken(token(QStringLiteral("tok-2"))));
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/agent-dashboard?username=Ali%20Vali"));
    }

    void aiModeKeepsTheUserInside() {
        m_aiMode = true;
        makeRouter();
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/socialdash"));
        m_router->router()->go(QStringLiteral("/products"));
        QTest::qWait(20);
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/socialdash"));
        m_router->router()->go(QStringLiteral("/lids"));
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/lids"));
    }

    void namedChildStacksAboveItsList() {
        makeRouter();
        toolkit::router::Router& router = *m_router->router();
        router.go(QStringLiteral("/c"));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/c"));
        const QString detail = router.namedLocation(QStringLiteral("customer_detail"), {},
                                                    {{QStringLiteral("customerId"), QStringLiteral("5")}});
        QCOMPARE(detail, QStringLiteral("/c/customerDetail?customerId=5"));
        auto pushed = router.push(detail);
        QTRY_COMPARE(router.currentLocation(), detail);
        QVERIFY(router.pop());
        QCOMPARE(router.currentLocation(), QStringLiteral("/c"));
        QCoro::waitFor(std::move(pushed));
    }

    void socialHubCards() {
        PageRegistry pages;
        std::function<void(const QString&)> onCard;
        pages.add(QStringLiteral("SocialHubCards"), [&onCard](const PageRequest& request) {
            onCard = request.arguments.get<std::function<void(const QString&)>>(QStringLiteral("onCard"));
            return std::make_unique<QWidget>();
        });
        int qrActions = 0;
        AppRouterOptions options;
        options.socialHubActions.insert(QStringLiteral("customer_qr"), [&qrActions] { ++qrActions; });
        makeRouter(std::move(pages), std::move(options));
        m_router->router()->go(QStringLiteral("/socialdash"));
        QTRY_VERIFY(onCard);

        onCard(QStringLiteral("no_such_card"));
        onCard(QStringLiteral("customer_qr"));
        QTest::qWait(20);
        QCOMPARE(m_router->router()->currentLocation(), QStringLiteral("/socialdash"));
        QCOMPARE(qrActions, 1);

        onCard(QStringLiteral("fb_chats"));
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/socialchat?platform=FACEBOOK"));
    }

    // --- shell framing ---

    void shellFrames_data() {
        QTest::addColumn<bool>("aiMode");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("crm");
        const int none = int(ShellFrameKind::None);
        const int main = int(ShellFrameKind::Main);
        const int ai = int(ShellFrameKind::AiAssistant);
        QTest::newRow("off: customers") << false << "/c" << main << translated("Mijozlar") << true;
        QTest::newRow("off: products with a tab")
            << false << "/products?tab=2" << main << translated("products") << false;
        QTest::newRow("on: leads") << true << "/lids" << ai << translated("Lidlar") << true;
        QTest::newRow("on: hub alone") << true << "/socialdash" << none << QString() << false;
        QTest::newRow("on: web settings") << true << "/web-settings" << ai << translated("route_titles.web_settings") << false;
        QTest::newRow("on: script detail")
            << true << "/sales-scripts/4" << ai << translated("Sotuv scriptlari") << true;
    }

    void shellFrames() {
        QFETCH(bool, aiMode);
        QFETCH(QString, location);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(bool, crm);
        storeSession();
        m_aiMode = aiMode;
        makeRouter();
        m_router->router()->go(location);
        QTRY_COMPARE(m_router->router()->currentLocation(), location);
        auto* shell = m_router->router()->findChild<AppShellFrame*>();
        QVERIFY(shell);
        QTRY_COMPARE(int(shell->frameKind()), kind);
        if (kind == int(ShellFrameKind::None)) {
            QVERIFY(!shell->decoration());
            return;
        }
        QCOMPARE(shell->decoration()->findChild<QLabel*>(QStringLiteral("shellTitle"))->text(), title);
        if (kind == int(ShellFrameKind::AiAssistant)) {
            QCOMPARE(shell->decoration()->property("crm").toBool(), crm);
        }
        QVERIFY(shell->decoration()->isAncestorOf(m_router->router()->currentPage()));
    }

    void pageOfTheModeWaitsUnframedForTheModeRead() {
        m_modeDelay = std::chrono::milliseconds(100);
        makeRouter();
        m_router->router()->go(QStringLiteral("/c"));
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/c"));
        auto* shell = m_router->router()->findChild<AppShellFrame*>();
        QVERIFY(shell);
        QCOMPARE(shell->frameKind(), ShellFrameKind::None);
        QTRY_COMPARE(shell->frameKind(), ShellFrameKind::Main);
        QVERIFY(shell->decoration()->isAncestorOf(m_router->router()->currentPage()));
    }

    void placeholderSignOutAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("signedOut");
        QTest::newRow("confirmed") << "confirmDialogAccept" << 1;
        QTest::newRow("cancelled") << "confirmDialogCancel" << 0;
    }
    void placeholderSignOutAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(int, signedOut);
        int signOuts = 0;
        QWidget window;
        auto* page = new PlaceholderPage(
            QStringLiteral("AgentDashboard"), QStringLiteral("Agent"), [](const QString& key) { return key; },
            [&signOuts] { ++signOuts; }, &window);
        window.show();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("signOutButton")), Qt::LeftButton);
        QCOMPARE(signOuts, 0);
        QPushButton* button = nullptr;
        QTRY_VERIFY((button = window.findChild<QPushButton*>(answer)));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(signOuts, signedOut);
    }

private:
    // The sign-in routes show only while signed out; gives where the router starts then.
    QString signOutForSignInRoute(const QString& location) {
        if (!isAuthFreeRoute(location.section(QLatin1Char('?'), 0, 0))) {
            return QStringLiteral("/a");
        }
        run(m_client->unauthenticate());
        return QStringLiteral("/login");
    }

    void storeSession() {
        run(m_storage->setBusinessId(QStringLiteral("biz-1")));
        run(m_storage->setUserId(QStringLiteral("u-1")));
        BranchModel branch;
        branch.id = QStringLiteral("b-1");
        run(m_storage->setBranches({branch}));
        UserModel user;
        user.id = QStringLiteral("u-1");
        user.firstName = QStringLiteral("Ali Vali");
        run(m_storage->setUser(user));
    }

    void makeRouter(PageRegistry pages = {}, AppRouterOptions options = {}) {
        options.pages = std::move(pages);
        options.translate = translated;
        options.aiAssistantMode = [this]() -> QCoro::Task<bool> {
            if (m_modeDelay.count() > 0) {
                co_await QCoro::sleepFor(m_modeDelay);
            }
            co_return bool(m_aiMode);
        };
        m_router = std::make_unique<AppRouter>(*m_client, *m_bloc, std::move(options));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    FakeHttpServer m_server;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
    std::optional<AuthenticationBloc> m_bloc;
    bool m_aiMode = false;
    std::chrono::milliseconds m_modeDelay{0};
    std::unique_ptr<AppRouter> m_router;
};

KAVSAR_TEST_MAIN(TestAppRouter)
#include "test_app_router.moc"
