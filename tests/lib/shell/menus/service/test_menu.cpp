#include "core/api_client/user_storage/user_storage.h"
#include "core/records/user/role_permissions.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "shell/menus/service/menu_service.h"
#include "shell/menus/service/menu_service_context.h"
#include "support/main/test_main.h"

#include "lib/shell/menus/menu_testing.h"

#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::allCatalogueCodes;
using kavsar::testing::titles;
using kavsar::testing::u8;

namespace {

const MenuCategory* find(const QList<MenuCategory>& entries, const QString& title) {
    for (const MenuCategory& entry : entries) {
        if (entry.title == title)
            return &entry;
    }
    return nullptr;
}

// "group/leaf" or "leaf"; a title may appear twice in a group only as different entries
// the tests do not address.
const MenuCategory* findPath(const QList<MenuCategory>& menu, const QString& path) {
    const QStringList parts = path.split(u'/');
    const MenuCategory* entry = find(menu, parts.front());
    for (qsizetype i = 1; entry && i < parts.size(); ++i)
        entry = find(entry->subMenu, parts.at(i));
    return entry;
}

QString describeAction(const MenuAction& action) {
    struct Describer {
        QString operator()(std::monostate) const { return QStringLiteral("none"); }
        QString operator()(const NavigateAction& a) const { return QStringLiteral("navigate ") + a.path; }
        QString operator()(const PushAction& a) const { return QStringLiteral("push ") + a.path; }
        QString operator()(const OpenPageAction& a) const { return QStringLiteral("page ") + a.page; }
        QString operator()(const TutorialVideoAction& a) const {
            switch (a.video) {
            case MenuVideo::Sales:
                return QStringLiteral("video sales");
            case MenuVideo::Suppliers:
                return QStringLiteral("video suppliers");
            case MenuVideo::Warehouse:
                return QStringLiteral("video warehouse");
            }
            return {};
        }
        QString operator()(const WorkflowAction&) const { return QStringLiteral("workflow"); }
        QString operator()(const CustomersMapAction&) const { return QStringLiteral("customers map"); }
        QString operator()(const BranchQrAction&) const { return QStringLiteral("branch qr"); }
        QString operator()(const ScanAndConnectAction&) const { return QStringLiteral("scan and connect"); }
        QString operator()(const QuestionFlowAction&) const { return QStringLiteral("question flow"); }
    };
    return std::visit(Describer{}, action);
}

const QStringList kEveryoneTopLevel = {"workflow_settings", "customers", "Online market", "Ai yordam", "faq"};

const QStringList kOwnerTopLevel = {"erp_planning",
                                    "workflow_settings",
                                    "Biznes boshqaruvi",
                                    "customers",
                                    "sales2",
                                    "suppliers3",
                                    "purchases3",
                                    "Savol-Javob",
                                    "Savollar yaratish",
                                    "Kategoriya sozlamalari",
                                    "AI Savol-Javoblar",
                                    "Ombor",
                                    "expenses3",
                                    "distributors3",
                                    "Sliderlar",
                                    "Online market",
                                    "production3",
                                    "hr_management",
                                    "reports3",
                                    "Ai yordam",
                                    "social_networks",
                                    "faq",
                                    "settings"};

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void topLevelEntriesFollowTheHeldCodes_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("no codes") << QStringList{} << kEveryoneTopLevel;
        QTest::newRow("code in another letter case") << QStringList{"view_report", "View_Report"} << kEveryoneTopLevel;
        QTest::newRow("code with a blank") << QStringList{"VIEW_REPORT "} << kEveryoneTopLevel;
        QTest::newRow("core roles give nothing of their own") << coreRoles() << kEveryoneTopLevel;
        QTest::newRow("super administrator only")
            << QStringList{"CREATE_SUBSCRIPTION"}
            << QStringList{
                   "workflow_settings", "customers", "Savol-Javob",   "Savollar yaratish", "Kategoriya sozlamalari",
                   "AI Savol-Javoblar", "Sliderlar", "Online market", "Ai yordam",         "faq"};
        QTest::newRow("reports only") << QStringList{"VIEW_REPORT"}
                                      << QStringList{"erp_planning", "workflow_settings", "Biznes boshqaruvi",
                                                     "customers",    "Online market",     "reports3",
                                                     "Ai yordam",    "social_networks",   "faq",
                                                     "settings"};
        QTest::newRow("trader with sales codes")
            << QStringList{"TRADER", "VIEW_MY_TRADE", "ADD_TRADE"}
            << QStringList{"workflow_settings", "customers", "sales2", "Online market", "Ai yordam", "faq"};
        QTest::newRow("exchange without products")
            << QStringList{"VIEW_EXCHANGE", "EDIT_EXCHANGE"} << kEveryoneTopLevel;
        QTest::newRow("production without products")
            << QStringList{"GET_PRODUCTION"}
            << QStringList{"workflow_settings", "customers", "Online market", "production3", "Ai yordam", "faq"};
        QTest::newRow("all waitings") << QStringList{"VIEW_ALL_WAITINGS"}
                                      << QStringList{"workflow_settings", "customers", "distributors3",
                                                     "Online market",     "Ai yordam", "faq"};
        QTest::newRow("hr by either code")
            << QStringList{"VIEW_USER_ADMIN"}
            << QStringList{"workflow_settings", "customers", "Online market", "hr_management", "Ai yordam", "faq"};
        QTest::newRow("owner with every code") << allCatalogueCodes() << kOwnerTopLevel;
    }

    void topLevelEntriesFollowTheHeldCodes() {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, expected);
        QCOMPARE(titles(MenuServices::buildMenuCategories(codes)), expected);
    }

    void groupsHoldTheEntriesTheirCodesAllow_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("customers group stays empty") << QStringList{} << "customers" << QStringList{};
        QTest::newRow("customers group for a lead keeper")
            << QStringList{"VIEW_LID"} << "customers" << QStringList{"Lidlar"};
        QTest::newRow("customers group for a customer viewer")
            << QStringList{"VIEW_CUSTOMER"} << "customers"
            << QStringList{"customers", "birthday_greetings", "clients_location", "tutorial_video"};
        QTest::newRow("online market for everyone")
            << QStringList{} << "Online market"
            << QStringList{"Market kommentlari", "Market support", "Mijozlarni tasdiqlash", u8("Mijozlarni uyg‘otish"),
                           "Sozlamalar"};
        QTest::newRow("online market for a customer viewer")
            << QStringList{"VIEW_CUSTOMER"} << "Online market"
            << QStringList{u8("Mijozlar ro‘yxati"), "Nasiya savdolari",         "Market kommentlari", "Market support",
                           "Mijozlarni tasdiqlash", u8("Mijozlarni uyg‘otish"), "Sozlamalar"};
        QTest::newRow("online market orders from all waitings")
            << QStringList{"VIEW_ALL_WAITINGS", "CARS_VIEW"} << "Online market"
            << QStringList{"Buyurtmalar",
                           "Market kommentlari",
                           "Market support",
                           "Mijozlarni tasdiqlash",
                           u8("Mijozlarni uyg‘otish"),
                           "Mashinalar",
                           "Sozlamalar"};
        QTest::newRow("faq for everyone") << QStringList{} << "faq" << QStringList{u8("Savollar ro‘yxati")};
        QTest::newRow("faq for the super administrator") << QStringList{"CREATE_SUBSCRIPTION"} << "faq"
                                                         << QStringList{u8("Savollar ro‘yxati"), "route_titles.faq_add"};
        QTest::newRow("sales group for own sales") << QStringList{"VIEW_MY_TRADE"} << "sales2"
                                                   << QStringList{"sales_list", "Nasiya savdolari", "tutorial_video"};
        QTest::newRow("suppliers group for a viewer")
            << QStringList{"VIEW_SUPPLIER"} << "suppliers3" << QStringList{"suppliers_list", "tutorial_video"};
        QTest::newRow("purchases group for a viewer")
            << QStringList{"VIEW_PURCHASE"} << "purchases3" << QStringList{"purchases_list", "purchase_recommendation"};
        QTest::newRow("warehouse with products only") << QStringList{"VIEW_PRODUCT"} << "Ombor"
                                                      << QStringList{"Maxsulotlar",
                                                                     "Oz qolgan mahsulotlar",
                                                                     "Qaytarish tasdiqlari",
                                                                     "barcode_creation",
                                                                     "Shtrix kodlar bazasini parse qilish",
                                                                     "Narx chiqarish",
                                                                     "Tarozi sozlash",
                                                                     "tutorial_video"};
        QTest::newRow("warehouse with products and exchange")
            << QStringList{"VIEW_PRODUCT", "EDIT_EXCHANGE"} << "Ombor"
            << QStringList{"Maxsulotlar",          "Oz qolgan mahsulotlar", u8("Filiallararo o‘tkazma huquqlari"),
                           "Qaytarish tasdiqlari", "barcode_creation",      "Shtrix kodlar bazasini parse qilish",
                           "Narx chiqarish",       "Tarozi sozlash",        "tutorial_video"};
        QTest::newRow("warehouse with products and production")
            << QStringList{"VIEW_PRODUCT", "GET_PRODUCTION"} << "Ombor"
            << QStringList{"Maxsulotlar",
                           "Oz qolgan mahsulotlar",
                           "Qaytarish tasdiqlari",
                           "Ishlab chiqarish zayavkalari",
                           "Ishlab chiqarish zayavkalari sozlamalari",
                           "barcode_creation",
                           "Shtrix kodlar bazasini parse qilish",
                           "Narx chiqarish",
                           "Tarozi sozlash",
                           "tutorial_video"};
        QTest::newRow("expenses group") << QStringList{"VIEW_OUTLAY"} << "expenses3"
                                        << QStringList{"expenses_list", "expenses_categories"};
        QTest::newRow("distribution without own orders")
            << QStringList{"VIEW_ALL_WAITINGS"} << "distributors3"
            << QStringList{"delivery_recommendations", "partial_sales", "completed", "regions"};
        QTest::newRow("distribution with own orders and cars")
            << QStringList{"VIEW_OWN_WAITINGS", "CARS_VIEW"} << "distributors3"
            << QStringList{"orders",        "delivery_vehicles", "delivery_recommendations",
                           "partial_sales", "completed",         "regions"};
        QTest::newRow("production group for a reader")
            << QStringList{"GET_PRODUCTION"} << "production3"
            << QStringList{"Ishlab chiqarish jarayoni", "produced_items", "Ishlab chiqarish xarajatlari korreksiyasi"};
        QTest::newRow("production group for a creator with content")
            << QStringList{"CREATE_PRODUCTION", "GET_CONTENT"} << "production3"
            << QStringList{"Ishlab chiqarish jarayoni", "produced_items", "components", "expense_types",
                           "production_report"};
    }

    void groupsHoldTheEntriesTheirCodesAllow() {
        QFETCH(QStringList, codes);
        QFETCH(QString, group);
        QFETCH(QStringList, expected);
        const QList<MenuCategory> menu = MenuServices::buildMenuCategories(codes);
        const MenuCategory* entry = find(menu, group);
        QVERIFY2(entry, qPrintable(group));
        QCOMPARE(titles(entry->subMenu), expected);
        QVERIFY(!entry->hasOnTap());
        QVERIFY(entry->route.isEmpty());
    }

    void ownerSeesEveryEntryOfEveryGroup_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("count");
        QTest::newRow("customers") << "customers" << 8;
        QTest::newRow("sales") << "sales2" << 6;
        QTest::newRow("suppliers") << "suppliers3" << 5;
        QTest::newRow("purchases") << "purchases3" << 4;
        QTest::newRow("warehouse") << "Ombor" << 21;
        QTest::newRow("expenses") << "expenses3" << 3;
        QTest::newRow("distribution") << "distributors3" << 6;
        QTest::newRow("online market") << "Online market" << 10;
        QTest::newRow("production") << "production3" << 6;
        QTest::newRow("faq") << "faq" << 2;
    }

    void ownerSeesEveryEntryOfEveryGroup() {
        QFETCH(QString, group);
        QFETCH(int, count);
        const QList<MenuCategory> menu = MenuServices::buildMenuCategories(allCatalogueCodes());
        const MenuCategory* entry = find(menu, group);
        QVERIFY(entry);
        QCOMPARE(entry->subMenu.size(), count);
        // The main tree is two levels deep.
        for (const MenuCategory& sub : entry->subMenu)
            QVERIFY(sub.subMenu.isEmpty());
    }

    void entriesCarryTheirActionRouteAndLook_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<QString>("icon");

        QTest::newRow("planning") << "erp_planning"
                                  << "navigate /analytics"
                                  << "/analytics"
                                  << "assets/images/analiz.png"
                                  << "";
        QTest::newRow("workflow") << "workflow_settings"
                                  << "workflow"
                                  << "/workflow_config_screen"
                                  << ""
                                  << "";
        QTest::newRow("customers group") << "customers"
                                         << "none"
                                         << ""
                                         << "assets/images/mijozlar.png"
                                         << "";
        QTest::newRow("leads") << "customers/Lidlar"
                               << "navigate /lids"
                               << "/lids"
                               << ""
                               << "";
        QTest::newRow("customers map") << "customers/clients_location"
                                       << "customers map"
                                       << ""
                                       << ""
                                       << "map_outlined";
        QTest::newRow("branch qr") << "customers/client_integration"
                                   << "branch qr"
                                   << ""
                                   << ""
                                   << "qr_code";
        QTest::newRow("customers video") << "customers/tutorial_video"
                                         << "video sales"
                                         << ""
                                         << ""
                                         << "play_circle_fill_outlined";
        QTest::newRow("sales video") << "sales2/tutorial_video"
                                     << "video sales"
                                     << ""
                                     << ""
                                     << "play_circle_fill_outlined";
        QTest::newRow("counter") << "sales2/sales_window"
                                 << "navigate /trade-window"
                                 << "/trade-window"
                                 << ""
                                 << "";
        QTest::newRow("add supplier") << "suppliers3/add_supplier"
                                      << "navigate /suppliers?add=true"
                                      << ""
                                      << ""
                                      << "person_add_alt_1";
        QTest::newRow("scan and connect") << "suppliers3/scan_qr_code"
                                          << "scan and connect"
                                          << ""
                                          << ""
                                          << "qr_code_scanner";
        QTest::newRow("suppliers report") << "suppliers3/purchases_report"
                                          << "navigate /suppliers-report"
                                          << "/suppliers-report"
                                          << ""
                                          << "";
        QTest::newRow("purchases report") << "purchases3/purchases_report"
                                          << "navigate /purchase-statistics"
                                          << "/purchase-statistics"
                                          << ""
                                          << "";
        QTest::newRow("suppliers video") << "suppliers3/tutorial_video"
                                         << "video suppliers"
                                         << ""
                                         << ""
                                         << "play_circle_fill_outlined";
        QTest::newRow("question flow") << "Savol-Javob"
                                       << "question flow"
                                       << ""
                                       << "assets/images/photo_5.png"
                                       << "";
        QTest::newRow("categories settings picture and glyph") << "Kategoriya sozlamalari"
                                                               << "navigate /business-categories"
                                                               << "/business-categories"
                                                               << "assets/images/sozlama.png"
                                                               << "category";
        QTest::newRow("barcode parser is pushed") << "Ombor/Shtrix kodlar bazasini parse qilish"
                                                  << "push /barcode-parser"
                                                  << "/barcode-parser"
                                                  << ""
                                                  << "";
        QTest::newRow("products tab") << "Ombor/brands"
                                      << "navigate /products?tab=2"
                                      << ""
                                      << ""
                                      << "store_outlined";
        QTest::newRow("warehouse video") << "Ombor/tutorial_video"
                                         << "video warehouse"
                                         << ""
                                         << ""
                                         << "play_circle_fill_outlined";
        QTest::newRow("recommendations keep their query") << "distributors3/delivery_recommendations"
                                                          << "navigate /delivery-recommendations?tab=0"
                                                          << "/delivery-recommendations?tab=0"
                                                          << ""
                                                          << "";
        QTest::newRow("completed deliveries") << "distributors3/completed"
                                              << "navigate /delivery-recommendations?tab=2"
                                              << ""
                                              << ""
                                              << "done_all";
        QTest::newRow("sliders") << "Sliderlar"
                                 << "navigate /sourse"
                                 << "/sourse"
                                 << ""
                                 << "";
        QTest::newRow("online market group") << "Online market"
                                             << "none"
                                             << ""
                                             << ""
                                             << "storefront_rounded";
        QTest::newRow("market cars") << "Online market/Mashinalar"
                                     << "navigate /cars"
                                     << "/cars"
                                     << ""
                                     << "";
        QTest::newRow("social networks known by picture") << "social_networks"
                                                          << "navigate /socialdash"
                                                          << ""
                                                          << "assets/images/social.png"
                                                          << "";
        QTest::newRow("ai help") << "Ai yordam"
                                 << "navigate /aigrid"
                                 << "/aigrid"
                                 << "assets/images/aiyordam.png"
                                 << "";
        QTest::newRow("settings") << "settings"
                                  << "navigate /settings"
                                  << "/settings"
                                  << "assets/images/settings.png"
                                  << "";
    }

    void entriesCarryTheirActionRouteAndLook() {
        QFETCH(QString, path);
        QFETCH(QString, action);
        QFETCH(QString, route);
        QFETCH(QString, imagePath);
        QFETCH(QString, icon);
        const QList<MenuCategory> menu = MenuServices::buildMenuCategories(allCatalogueCodes());
        const MenuCategory* entry = findPath(menu, path);
        QVERIFY2(entry, qPrintable(path));
        QCOMPARE(describeAction(entry->onTap), action);
        QCOMPARE(entry->route, route);
        QCOMPARE(entry->imagePath, imagePath);
        QCOMPARE(entry->icon, icon);
        QVERIFY(entry->titleIsKey);
    }

    void carsAreOfferedTwice() {
        const QList<MenuCategory> menu = MenuServices::buildMenuCategories({"CARS_VIEW", "VIEW_OWN_WAITINGS"});
        QCOMPARE(findPath(menu, "distributors3/delivery_vehicles")->route, "/cars");
        QCOMPARE(findPath(menu, "Online market/Mashinalar")->route, "/cars");
    }

    void groupsDropOnlyWhenBuiltToDrop() {
        const MenuBuildContext context({"A"});
        MenuNode leaf;
        leaf.entry.title = "leaf";
        leaf.entry.onTap = NavigateAction{"/x"};
        leaf.anyOf = {"B"};

        MenuNode dropping;
        dropping.entry.title = "dropping";
        dropping.anyOf = {"A"};
        dropping.children = {leaf};
        dropping.dropWhenEmpty = true;

        MenuNode keeping = dropping;
        keeping.entry.title = "keeping";
        keeping.dropWhenEmpty = false;

        MenuNode failing = keeping;
        failing.entry.title = "failing";
        failing.anyOf = {"B"};

        const QList<std::optional<MenuCategory>> slots = context.build({dropping, keeping, failing});
        QCOMPARE(slots.size(), 3);
        QVERIFY(!slots.at(0));
        QVERIFY(slots.at(1));
        QCOMPARE(slots.at(1)->title, "keeping");
        QVERIFY(slots.at(1)->subMenu.isEmpty());
        QVERIFY(!slots.at(2));

        // With the child's code the dropping group is built, and a child inside a failing
        // group stays hidden whatever it holds.
        const MenuBuildContext both({"A", "B"});
        const QList<std::optional<MenuCategory>> built = both.build({dropping});
        QVERIFY(built.at(0));
        QCOMPARE(titles(built.at(0)->subMenu), QStringList{"leaf"});
        QVERIFY(!MenuBuildContext({"B"}).build({dropping}).at(0));
    }

    void buildMenuCategoryIfVisibleNeedsAnEntry() {
        const MenuBuildContext context({});
        MenuCategory group;
        group.title = "g";
        group.imagePath = "assets/images/g.png";
        QVERIFY(!context.buildMenuCategoryIfVisible(group, {}));
        MenuCategory leaf;
        leaf.title = "l";
        const std::optional<MenuCategory> built = context.buildMenuCategoryIfVisible(group, {leaf});
        QVERIFY(built);
        QCOMPARE(built->imagePath, "assets/images/g.png");
        QCOMPARE(titles(built->subMenu), QStringList{"l"});
    }

    // --- reading the stored codes ---

    void menuFollowsTheStoredCodes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing stored") << QString() << kEveryoneTopLevel;
        QTest::newRow("empty list") << "[]" << kEveryoneTopLevel;
        QTest::newRow("not a list") << R"({"VIEW_REPORT":true})" << kEveryoneTopLevel;
        QTest::newRow("super administrator")
            << R"(["CREATE_SUBSCRIPTION"])"
            << QStringList{
                   "workflow_settings", "customers", "Savol-Javob",   "Savollar yaratish", "Kategoriya sozlamalari",
                   "AI Savol-Javoblar", "Sliderlar", "Online market", "Ai yordam",         "faq"};
    }

    void menuFollowsTheStoredCodes() {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto store = PersistentStorage::openPreferencesStore(dir.filePath("preferences.ini"));
        const PersistentStorage persistent(store);
        if (!stored.isNull())
            QCoro::waitFor(persistent.write(UserStorage::kPermissions, stored));
        const UserStorage storage(persistent);
        QCOMPARE(titles(QCoro::waitFor(MenuServices::getMenuCategories(storage))), expected);
    }

    // A store that fails gives no menu at all, never an empty one that reads as a user with
    // no rights; stored codes give their menu.
    void readMenuIsNoneOnlyWhenTheCodesCannotBeRead() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto store = PersistentStorage::openPreferencesStore(dir.filePath("p.ini"));
        const UserStorage storage{PersistentStorage(store)};
        store->setValue(QLatin1String(UserStorage::kPermissions), QStringList{"VIEW_REPORT", "ADD_TRADE"});
        QCOMPARE(QCoro::waitFor(MenuServices::readMenu(storage)), std::nullopt);
        QCoro::waitFor(storage.setPermissions({"VIEW_REPORT"}));
        const std::optional<QList<MenuCategory>> menu = QCoro::waitFor(MenuServices::readMenu(storage));
        QVERIFY(menu.has_value());
        QCOMPARE(titles(*menu), titles(MenuServices::buildMenuCategories({"VIEW_REPORT"})));
        QVERIFY(titles(*menu) != titles(MenuServices::buildMenuCategories({})));
    }

    void eachCallBuildsTheMenuAnew() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const UserStorage storage(PersistentStorage(PersistentStorage::openPreferencesStore(dir.filePath("p.ini"))));
        QCoro::waitFor(storage.setPermissions({"VIEW_REPORT"}));
        const QList<MenuCategory> first = QCoro::waitFor(MenuServices::getMenuCategories(storage));
        const QList<MenuCategory> second = QCoro::waitFor(MenuServices::getMenuCategories(storage));
        QCOMPARE(first, second);
        QVERIFY(first.constData() != second.constData());

        // A new sign-in shows in the next build, not in a list already handed out.
        QCoro::waitFor(storage.setPermissions({}));
        QCOMPARE(titles(QCoro::waitFor(MenuServices::getMenuCategories(storage))), kEveryoneTopLevel);
        QCOMPARE(first, second);
    }

    // --- titles and the workflow address ---

    void translationReplacesEveryKeyOnce() {
        const auto bracketed = [](const QString& key) { return "[" + key + "]"; };
        const QList<MenuCategory> menu =
            translateMenuTitles(MenuServices::buildMenuCategories({"VIEW_LID"}), bracketed);
        QCOMPARE(titles(menu),
                 QStringList({"[workflow_settings]", "[customers]", "[Online market]", "[Ai yordam]", "[faq]"}));
        QCOMPARE(titles(menu.at(1).subMenu), QStringList{"[Lidlar]"});
        QCOMPARE(titles(menu.at(4).subMenu), QStringList{u8("[Savollar ro‘yxati]")});
        for (const MenuCategory& entry : menu)
            QVERIFY(!entry.titleIsKey);
        // A tree translated already keeps its texts.
        QCOMPARE(translateMenuTitles(menu, bracketed), menu);
    }

    // Every title of the whole menu is shown in the chosen language: a Russian one holds Cyrillic
    // letters, an English one differs from the Uzbek text but for names that read the same.
    void everyTitleFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("credit");
        QTest::newRow("ru") << "ru" << u8("Продажи в долг");
        QTest::newRow("en") << "en"
                            << "Credit sales";
    }
    void everyTitleFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, credit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSettings preferences(dir.filePath("language.ini"), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        const auto translate = [&tr](const QString& key) { return tr.text(key); };
        const QList<MenuCategory> menu = MenuServices::buildMenuCategories(allCatalogueCodes());
        const QList<MenuCategory> uzbek = translateMenuTitles(menu, translate);
        const qsizetype market = titles(uzbek).indexOf("Online market");
        QVERIFY(market >= 0);
        QCOMPARE(uzbek.at(market).subMenu.at(2).title, "Nasiya savdolari");
        QVERIFY(tr.setLanguage(language));
        const QList<MenuCategory> shown = translateMenuTitles(menu, translate);
        QCOMPARE(shown.at(market).subMenu.at(2).title, credit);
        const QSet<QString> sameInEnglish = {"Online market", "Market support"};
        static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QStringList untranslated;
        const std::function<void(const QList<MenuCategory>&, const QList<MenuCategory>&)> compare =
            [&](const QList<MenuCategory>& source, const QList<MenuCategory>& result) {
                QCOMPARE(result.size(), source.size());
                for (qsizetype i = 0; i < source.size(); ++i) {
                    const QString& text = result.at(i).title;
                    const bool translated = language == u"ru"
                                                ? cyrillic.match(text).hasMatch()
                                                : text != source.at(i).title || sameInEnglish.contains(text);
                    if (!translated)
                        untranslated.append(source.at(i).title + " -> " + text);
                    compare(source.at(i).subMenu, result.at(i).subMenu);
                }
            };
        compare(uzbek, shown);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    }

    void workflowRouteEncodesTheIds_data() {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("businessId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain ids") << "b-1"
                                   << "42"
                                   << "/workflow_config_screen?branchId=b-1&businessId=42";
        QTest::newRow("empty business id") << "b1"
                                           << ""
                                           << "/workflow_config_screen?branchId=b1&businessId=";
        QTest::newRow("separators inside an id")
            << "a&businessId=x"
            << "1 2#3"
            << "/workflow_config_screen?branchId=a%26businessId%3Dx&businessId=1%202%233";
    }

    void workflowRouteEncodesTheIds() {
        QFETCH(QString, branchId);
        QFETCH(QString, businessId);
        QFETCH(QString, expected);
        QCOMPARE(workflowRoute(branchId, businessId), expected);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestMenu)
#include "test_menu.moc"
