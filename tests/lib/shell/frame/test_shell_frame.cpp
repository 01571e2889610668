#include "core/api_client/api_client.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "kit/widgets/page_title.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/frame/desktop_tabs.h"
#include "shell/frame/navigation_view_widget.h"
#include "shell/frame/sidebar_controller.h"
#include "shell/menus/service/menu_category.h"
#include "shell/router/app_router.h"
#include "shell/tabs/tab_strip_calculator.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace kavsar;
using namespace kavsar;
using kavsar::MenuCategory;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::runTask;

namespace {

QString translatedWithAppName(const QString& key) {
    if (key == QStringLiteral("app_name")) {
        return QStringLiteral("Kavsar");
    }
    return QStringLiteral("tr:") + key;
}

MenuCategory entry(const QString& title, const QString& route, QList<MenuCategory> subMenu = {}) {
    MenuCategory category;
    category.title = title;
    category.route = route;
    category.subMenu = std::move(subMenu);
    return category;
}

QList<QFrame*> chips(QWidget* frame) {
    QList<QFrame*> found;
    for (QFrame* chip : frame->findChildren<QFrame*>(QStringLiteral("desktopTab"))) {
        if (chip->isVisibleTo(frame)) {
            found.append(chip);
        }
    }
    std::sort(found.begin(), found.end(), [](QFrame* a, QFrame* b) { return a->x() < b->x(); });
    return found;
}

QFrame* chipOf(QWidget* frame, int id) {
    for (QFrame* chip : frame->findChildren<QFrame*>(QStringLiteral("desktopTab"))) {
        if (chip->property("tabId").toInt() == id) {
            return chip;
        }
    }
    return nullptr;
}

QStringList routesOf(const QList<DesktopPageTab>& tabs) {
    QStringList routes;
    for (const DesktopPageTab& tab : tabs) {
        routes.append(tab.route);
    }
    return routes;
}

}  // namespace

class TestNavigationFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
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
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(m_client->tokenStep().setToken(token));
        QTRY_COMPARE(m_bloc->status(), AuthStatus::Authenticated);
    }

    void init() {
        runTask(m_storage->setPermissions(
            {QStringLiteral("VIEW_CUSTOMER"), QStringLiteral("VIEW_PRODUCT"), QStringLiteral("VIEW_MY_TRADE")}));
        m_sidebar.close();
        m_goes.clear();
        m_others.clear();
    }

    void cleanup() {
        m_router.reset();
        m_window.reset();
    }

    // --- tabs through the router ---

    void firstTabTakesTheMenuTitleOfTheStartPage() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        QCOMPARE(frame->tabs().size(), 1);
        QCOMPARE(frame->tabs().first().route, QStringLiteral("/a"));
        QCOMPARE(frame->activeTabId(), std::optional<int>(0));
        // The menu's home entry names "/a" once the menu is in.
        QTRY_COMPARE(frame->tabs().first().title, QStringLiteral("tr:Bosh sahifa"));
        QTRY_COMPARE(chips(frame).size(), 1);
        QCOMPARE(chips(frame).first()->findChild<QLabel*>(QStringLiteral("desktopTabTitle"))->text(),
                 QStringLiteral("tr:Bosh sahifa"));
    }

    void everyNewLocationOpensATabEvenForAPageAlreadyOpen() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        QTRY_VERIFY(!frame->menu().isEmpty());
        goTo(QStringLiteral("/products"));
        goTo(QStringLiteral("/trades"));
        goTo(QStringLiteral("/products"));
        QTRY_COMPARE(routesOf(frame->tabs()), (QStringList{"/a", "/products", "/trades", "/products"}));
        QCOMPARE(frame->activeTabId(), std::optional<int>(3));
        QTRY_COMPARE(chips(frame).size(), 4);
        // Titles from the menu where it names the route.
        QCOMPARE(frame->tabs().at(2).title, *findMenuTitle(QStringLiteral("/trades"), frame->menu()));
    }

    void onlyQueryChangesLeaveTheTabsAlone() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        goTo(QStringLiteral("/products?tab=1"));
        QTRY_COMPARE(frame->tabs().size(), 2);
        goTo(QStringLiteral("/products?tab=2"));
        QTest::qWait(30);
        QCOMPARE(routesOf(frame->tabs()), (QStringList{"/a", "/products"}));
    }

    void aTabKeepsThePathOnly() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        goTo(QStringLiteral("/taskDetail?taskId=7"));
        QTRY_COMPARE(routesOf(frame->tabs()), (QStringList{"/a", "/taskDetail"}));
        clickChip(frame, 0);
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/a"));
        clickChip(frame, 1);
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/taskDetail"));
        QCOMPARE(frame->tabs().size(), 2);
    }

    void selectingATabNavigatesWithoutANewTab() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        goTo(QStringLiteral("/products"));
        goTo(QStringLiteral("/trades"));
        QTRY_COMPARE(frame->tabs().size(), 3);
        clickChip(frame, 1);
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/products"));
        QTest::qWait(30);
        QCOMPARE(frame->tabs().size(), 3);
        QCOMPARE(frame->activeTabId(), std::optional<int>(1));
        QVERIFY(chipOf(frame, 1)->property("active").toBool());
        QVERIFY(!chipOf(frame, 2)->property("active").toBool());
        QCOMPARE(frame->selectedCode(), 0);
    }

    // A navigation redraws the chips it changes and leaves the others as they are: a day's
    // tabs must not make each page slower to open than the last.
    void aNavigationKeepsTheChipsItDoesNotChange() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        QTRY_VERIFY(!frame->menu().isEmpty());
        goTo(QStringLiteral("/products"));
        goTo(QStringLiteral("/trades"));
        QTRY_COMPARE(chips(frame).size(), 3);
        const QPointer<QFrame> home = chipOf(frame, 0);
        const QPointer<QFrame> products = chipOf(frame, 1);
        const QPointer<QFrame> trades = chipOf(frame, 2);
        const qsizetype widgets = frame->findChildren<QWidget*>().size();

        // Another tab made active: no chip made or dropped, the two that changed follow.
        clickChip(frame, 1);
        QTRY_COMPARE(frame->activeTabId(), std::optional<int>(1));
        QTest::qWait(30);
        QCOMPARE(chipOf(frame, 0), home.data());
        QCOMPARE(chipOf(frame, 1), products.data());
        QCOMPARE(chipOf(frame, 2), trades.data());
        QVERIFY(products->property("active").toBool());
        QVERIFY(!trades->property("active").toBool());
        QCOMPARE(products->findChild<QLabel*>(QStringLiteral("desktopTabTitle"))->font().weight(), QFont::Bold);
        QCOMPARE(frame->findChildren<QWidget*>().size(), widgets);

        // A new location adds its one chip; the others stay.
        goTo(QStringLiteral("/taskDetail"));
        QTRY_COMPARE(chips(frame).size(), 4);
        QCOMPARE(chipOf(frame, 0), home.data());
        QCOMPARE(chipOf(frame, 2), trades.data());
        const qsizetype perChip = chipOf(frame, 3)->findChildren<QWidget*>().size() + 1;
        QCOMPARE(frame->findChildren<QWidget*>().size(), widgets + perChip);

        // A closed tab takes its chip with it.
        QTest::mouseClick(trades->findChild<QToolButton*>(QStringLiteral("desktopTabClose")), Qt::LeftButton);
        QTRY_VERIFY(trades.isNull());
        QCOMPARE(chips(frame).size(), 3);
        QCOMPARE(frame->findChildren<QWidget*>().size(), widgets);
    }

    void closingTabs_data() {
        QTest::addColumn<QStringList>("opened");  // after the start page "/a"
        QTest::addColumn<int>("select");          // tab id made active before closing; -1: the last opened
        QTest::addColumn<int>("close");           // tab id
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("location");
        const QStringList four{"/products", "/trades", "/c", "/suppliers"};
        QTest::newRow("active third of five: the fourth takes over")
            << four << 2 << 2 << QStringList{"/a", "/products", "/c", "/suppliers"} << 3 << "/c";
        QTest::newRow("active last: the new last takes over")
            << four << -1 << 4 << QStringList{"/a", "/products", "/trades", "/c"} << 3 << "/c";
        QTest::newRow("not active: nothing else changes")
            << four << -1 << 1 << QStringList{"/a", "/trades", "/c", "/suppliers"} << 4 << "/suppliers";
        QTest::newRow("the only tab: a fresh home tab") << QStringList{} << -1 << 0 << QStringList{"/a"} << 1 << "/a";
    }

    void closingTabs() {
        QFETCH(QStringList, opened);
        QFETCH(int, select);
        QFETCH(int, close);
        QFETCH(QStringList, routes);
        QFETCH(int, active);
        QFETCH(QString, location);
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        for (const QString& path : opened) {
            goTo(path);
        }
        QTRY_COMPARE(frame->tabs().size(), opened.size() + 1);
        if (select >= 0) {
            clickChip(frame, select);
            QTRY_COMPARE(frame->activeTabId(), std::optional<int>(select));
        }
        QToolButton* closeButton = chipOf(frame, close)->findChild<QToolButton*>(QStringLiteral("desktopTabClose"));
        QCOMPARE(closeButton->toolTip(), QStringLiteral("tr:frame.close_tab"));
        QTest::mouseClick(closeButton, Qt::LeftButton);
        QTRY_COMPARE(frame->activeTabId(), std::optional<int>(active));
        QTRY_COMPARE(routesOf(frame->tabs()), routes);
        QTRY_COMPARE(m_router->router()->currentLocation(), location);
        QTest::qWait(30);
        QCOMPARE(routesOf(frame->tabs()), routes);
    }

    void newHomeTabOnHomeAddsATabWithoutNavigation() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        auto* button = frame->findChild<QToolButton*>(QStringLiteral("newHomeTabButton"));
        QCOMPARE(button->toolTip(), QStringLiteral("tr:frame.new_home"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(routesOf(frame->tabs()), (QStringList{"/a", "/a"}));
        QCOMPARE(frame->activeTabId(), std::optional<int>(1));
        QCOMPARE(m_router->router()->currentLocation(), QStringLiteral("/a"));

        goTo(QStringLiteral("/products"));
        QTRY_COMPARE(frame->tabs().size(), 3);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/a"));
        QTest::qWait(30);
        QCOMPARE(routesOf(frame->tabs()), (QStringList{"/a", "/a", "/products", "/a"}));
        QCOMPARE(frame->activeTabId(), std::optional<int>(3));
    }

    void manyTabsScrollSideways() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        const QStringList paths{"/products", "/trades", "/c", "/suppliers", "/outlays", "/settings", "/reports"};
        for (const QString& path : paths) {
            goTo(path);
        }
        QTRY_COMPARE(frame->tabs().size(), paths.size() + 1);
        auto* scroll = frame->findChild<QScrollArea*>(QStringLiteral("desktopTabScroll"));
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        for (QFrame* chip : chips(frame)) {
            QVERIFY(chip->width() >= 130);
            QVERIFY(chip->width() <= 230);
        }
        // The strip's own buttons stay in view at its right end.
        auto* toggle = frame->findChild<QToolButton*>(QStringLiteral("calculatorToggle"));
        QVERIFY(toggle->isVisible());
        QVERIFY(toggle->mapTo(frame, QPoint(toggle->width(), 0)).x() <= frame->width());
        // No scroll bar under the strip; the newest tab, the active one, is scrolled into view.
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const auto inView = [scroll](QWidget* chip) {
            const QRect shown(chip->mapTo(scroll->viewport(), QPoint(0, 0)), chip->size());
            return scroll->viewport()->rect().contains(shown);
        };
        QTRY_VERIFY(inView(chipOf(frame, *frame->activeTabId())));
        QVERIFY(!inView(chipOf(frame, 0)));
        // The wheel moves the row back to the first tab, and selecting it keeps it in view.
        for (int turn = 0; turn < 20 && !inView(chipOf(frame, 0)); ++turn) {
            QWheelEvent up(QPointF(10, 10), scroll->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &up);
        }
        QVERIFY(inView(chipOf(frame, 0)));
        QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
        clickChip(frame, 0);
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/a"));
        QTest::qWait(30);
        QVERIFY(inView(chipOf(frame, 0)));
    }

    // However far the chips are squeezed, each title is cut with "…" to the width its chip
    // really gives it, never clipped.
    void squeezedTabsElideTheirTitlesToTheirWidth() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        m_router->router()->resize(640, 500);
        const QStringList paths{"/products", "/trades", "/c", "/suppliers", "/outlays", "/settings"};
        for (const QString& path : paths) {
            goTo(path);
        }
        // A title far longer than any chip.
        frame->showPage(
            {QStringLiteral("/x"), QStringLiteral("Ish jarayoni sozlamalari va boshqa uzun nomlar"), false});
        QTRY_COMPARE(frame->tabs().size(), paths.size() + 2);
        QTest::qWait(30);
        int cut = 0;
        for (QFrame* chip : chips(frame)) {
            auto* title = chip->findChild<QLabel*>(QStringLiteral("desktopTabTitle"));
            const QString full = title->property("fullText").toString();
            const int room = title->contentsRect().width();
            QVERIFY2(room > 0, qPrintable(full));
            const bool fits = QFontMetricsF(title->font()).horizontalAdvance(full) <= room;
            const QString shown = fits ? full : QFontMetrics(title->font()).elidedText(full, Qt::ElideRight, room);
            QCOMPARE(title->text(), shown);
            QVERIFY(QFontMetrics(title->font()).horizontalAdvance(title->text()) <= room);
            if (shown != full) {
                ++cut;
                QVERIFY(shown.endsWith(QChar(0x2026)));
            }
        }
        QVERIFY(cut > 0);
        // Widened so that every chip has the width its title asks for, the titles come back whole.
        m_router->router()->resize(2600, 500);
        const auto wholeWhereTheyFit = [frame] {
            const QList<QFrame*> shown = chips(frame);
            return std::all_of(shown.cbegin(), shown.cend(), [](QFrame* chip) {
                auto* title = chip->findChild<QLabel*>(QStringLiteral("desktopTabTitle"));
                const QString full = title->property("fullText").toString();
                // Only the long title is still cut, by the chip's largest width.
                return title->text() == full || (chip->width() == 230 && title->text().endsWith(QChar(0x2026)));
            });
        };
        QTRY_VERIFY(wholeWhereTheyFit());
    }

    void calculatorDropsDownAndKeepsItsExpression() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        auto* toggle = frame->findChild<QToolButton*>(QStringLiteral("calculatorToggle"));
        auto* panel = frame->findChild<CalculatorPanel*>();
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QVERIFY(toggle->isChecked());
        QCOMPARE(panel->geometry().right(), frame->width() - 16 - 1);
        panel->insert(QStringLiteral("7"));
        goTo(QStringLiteral("/products"));
        QTRY_COMPARE(frame->tabs().size(), 2);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(!toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(panel->expression(), QStringLiteral("7"));
    }

    void menuButtonOpensTheSidebarAndATapOnThePageClosesIt() {
        NavigationViewWidget* frame = makeRouter();
        QVERIFY(frame);
        QTest::mouseClick(frame->findChild<QToolButton*>(QStringLiteral("sidebarMenuButton")), Qt::LeftButton);
        QVERIFY(m_sidebar.isOpen());
        auto* closeArea = frame->findChild<QWidget*>(QStringLiteral("sidebarCloseArea"));
        QTRY_VERIFY(closeArea->isVisible());
        QTest::mouseClick(closeArea, Qt::LeftButton);
        QVERIFY(!m_sidebar.isOpen());
    }

    // --- menu selection from the side-bar ---

    void itemSelection_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("went");      // location handed to go, empty for none
        QTest::addColumn<QString>("other");     // title of the entry handed on, empty for none
        QTest::addColumn<int>("selectedCode");  // after the tap
        QTest::addColumn<bool>("open");         // side-bar open after the tap
        // Frame menu: 0 home, 1 workflow settings, 2 customers group (customers, greetings,
        // clients on the map, ...), then the other sections.
        QTest::newRow("home") << 0 << "/a"
                              << "" << 0 << false;
        QTest::newRow("an action the frame cannot run itself") << 1 << ""
                                                               << "tr:workflow_settings" << 1 << false;
        QTest::newRow("a sub-entry that navigates") << 200 << "/c"
                                                    << "" << 200 << false;
        QTest::newRow("a sub-entry with its own action") << 202 << ""
                                                         << "tr:clients_location" << 202 << false;
        QTest::newRow("no such sub-entry: the group itself, no action: fallback") << 299 << "/a"
                                                                                  << "" << 299 << false;
        QTest::newRow("no such top-level entry") << 9900 << ""
                                                 << "" << 0 << true;
        QTest::newRow("no such top-level entry below 100") << 99 << ""
                                                           << "" << 0 << true;
    }

    void itemSelection() {
        QFETCH(int, code);
        QFETCH(QString, went);
        QFETCH(QString, other);
        QFETCH(int, selectedCode);
        QFETCH(bool, open);
        NavigationViewWidget* frame = makeFrame();
        QTRY_VERIFY(!frame->menu().isEmpty());
        m_sidebar.open();
        frame->onItemSelected(code);
        QCOMPARE(m_goes, went.isEmpty() ? QStringList() : QStringList{went});
        QCOMPARE(m_others, other.isEmpty() ? QStringList() : QStringList{other});
        QCOMPARE(frame->selectedCode(), selectedCode);
        QCOMPARE(frame->sidebar()->selectedCode(), selectedCode);
        QCOMPARE(m_sidebar.isOpen(), open);
    }

    // A language chosen while the frame is up reaches the title bar, the tabs and the side-bar
    // at once; the built-in texts of the compiled-in translations are compared.
    void shownTextsFollowTheLanguage() {
        m_languagePreferences =
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_languagePreferences, QStringLiteral("uz_UZ"));
        NavigationViewWidget* frame = makeRouter(m_tr.get());
        QVERIFY(frame);
        QTRY_COMPARE(frame->tabs().first().title, QStringLiteral("Bosh sahifa"));
        QTRY_VERIFY(!frame->sidebar()->menu().isEmpty());
        auto* caption = frame->findChild<QLabel*>(QStringLiteral("sidebarHistoryCaption"));
        auto* title = frame->findChild<QLabel*>(QStringLiteral("frameTitle"));
        QVERIFY(caption && title);
        QCOMPARE(caption->text(), QStringLiteral("Tarix"));
        QCOMPARE(title->text(), QStringLiteral("Bosh sahifa"));
        QCOMPARE(frame->sidebar()->menu().first().title, QStringLiteral("Bosh sahifa"));
        // A tab of a route the menu does not name, left for another page.
        const QString unnamed = QStringLiteral("/purchase-statistics");
        QVERIFY(!findMenuTitle(unnamed, frame->menu()));
        goTo(unnamed);
        goTo(QStringLiteral("/a"));
        QTRY_COMPARE(routesOf(frame->tabs()), (QStringList{"/a", unnamed, "/a"}));
        QCOMPARE(frame->tabs().at(1).title, QStringLiteral("Harid xisoboti"));

        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(frame->tabs().at(1).title, QString::fromUtf8("Отчёт по закупкам"));
        QCOMPARE(caption->text(), QStringLiteral("История"));
        QCOMPARE(title->text(), QStringLiteral("Главная"));
        QCOMPARE(frame->sidebar()->menu().first().title, QStringLiteral("Главная страница"));
        QCOMPARE(frame->menu().first().title, QStringLiteral("Главная"));
        QTRY_COMPARE(frame->tabs().first().title, QStringLiteral("Главная"));
        const auto chipShows = [frame](const QString& text) {
            const QList<QLabel*> titles = frame->findChildren<QLabel*>(QStringLiteral("desktopTabTitle"));
            return std::any_of(titles.cbegin(), titles.cend(), [&text](const QLabel* label) {
                return label->text() == text;
            });
        };
        QTRY_VERIFY(chipShows(QStringLiteral("Главная")));
        const auto downloadsShown = [frame](const QString& text) {
            const QList<QPushButton*> actions =
                frame->sidebar()->findChildren<QPushButton*>(QStringLiteral("sidebarAction"));
            return std::any_of(actions.cbegin(), actions.cend(), [&text](const QPushButton* action) {
                return action->property("key").toString() == QStringLiteral("downloads") && action->text() == text;
            });
        };
        QVERIFY(downloadsShown(QStringLiteral("Загрузки")));
    }

    // Tabs opened from menu entries whose keys are Uzbek texts are named in the interface
    // language, the shown one as well as one left behind, and take a new language at once.
    void tabsOfUzbekKeyedEntriesFollowTheLanguage() {
        m_languagePreferences =
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_languagePreferences, QStringLiteral("uz_UZ"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        NavigationViewWidget* frame = makeRouter(m_tr.get());
        QVERIFY(frame);
        QTRY_VERIFY(!frame->menu().isEmpty());
        goTo(QStringLiteral("/market-reviews"));
        goTo(QStringLiteral("/nasiya-sales"));
        QTRY_COMPARE(routesOf(frame->tabs()), (QStringList{"/a", "/market-reviews", "/nasiya-sales"}));
        QTRY_COMPARE(frame->tabs().at(2).title, QString::fromUtf8("Продажи в долг"));
        QCOMPARE(frame->tabs().at(1).title, QString::fromUtf8("Отзывы маркета"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QTRY_COMPARE(frame->tabs().at(2).title, QStringLiteral("Credit sales"));
        QCOMPARE(frame->tabs().at(1).title, QStringLiteral("Market reviews"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        QTRY_COMPARE(frame->tabs().at(2).title, QStringLiteral("Nasiya savdolari"));
        QCOMPARE(frame->tabs().at(1).title, QStringLiteral("Market kommentlari"));
    }

    void aRouteNoMenuNamesWithABlankTitleGetsTheApplicationsName() {
        NavigationViewWidget* frame = makeFrame();
        QTRY_VERIFY(!frame->menu().isEmpty());
        frame->showPage({QStringLiteral("/x"), QStringLiteral("  "), false});
        QTRY_COMPARE(frame->tabs().size(), 2);
        QCOMPARE(frame->tabs().at(1).title, QStringLiteral("Kavsar"));
        QCOMPARE(frame->activeTabId(), std::optional<int>(1));
    }

    void selectionSurvivesTabsAndNavigation() {
        NavigationViewWidget* frame = makeFrame();
        QTRY_VERIFY(!frame->menu().isEmpty());
        frame->onItemSelected(200);
        frame->showPage({QStringLiteral("/c"), QStringLiteral("Mijozlar"), false});
        QTRY_COMPARE(frame->tabs().size(), 2);
        QTest::mouseClick(frame->findChild<QToolButton*>(QStringLiteral("newHomeTabButton")), Qt::LeftButton);
        QTest::mouseClick(chipOf(frame, 0)->findChild<QToolButton*>(QStringLiteral("desktopTabClose")), Qt::LeftButton);
        QTRY_COMPARE(frame->tabs().size(), 2);
        QCOMPARE(frame->selectedCode(), 200);
    }

    // --- tab titles ---

    void tabTitles_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named by the menu") << "/products"
                                           << "Router title"
                                           << "Mahsulotlar";
        QTest::newRow("query ignored") << "/products?tab=3"
                                       << "Router title"
                                       << "Mahsulotlar";
        QTest::newRow("top-level entry before its sub-entry") << "/c"
                                                              << "x"
                                                              << "Mijozlar bo'limi";
        QTest::newRow("first match in menu order") << "/trades"
                                                   << "x"
                                                   << "Savdolar";
        QTest::newRow("a blank menu title: the router's, trimmed") << "/blank"
                                                                   << "  Sarlavha "
                                                                   << "Sarlavha";
        QTest::newRow("nothing: the application's name") << "/nowhere"
                                                         << "   "
                                                         << "Kavsar";
    }

    void tabTitles() {
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        const QList<MenuCategory> menu{
            entry(QStringLiteral("Mahsulotlar"), QStringLiteral("/products")),
            entry(QStringLiteral("Mijozlar bo'limi"), QStringLiteral("/c?x=1"),
                  {entry(QStringLiteral("Mijozlar"), QStringLiteral("/c")),
                   entry(QStringLiteral("Savdolar"), QStringLiteral("/trades"))}),
            entry(QStringLiteral("Savdolar 2"), QStringLiteral("/trades")),
            entry(QStringLiteral("  "), QStringLiteral("/blank")),
        };
        QCOMPARE(desktopTabTitle(menu, title, route, QStringLiteral("Kavsar")), expected);
    }

    // --- one header per page ---

    // A page in a tab stands under the frame's title bar: a title of its own that only repeats
    // the bar's is hidden, its own app bar gives way; a page outside the frame keeps both.
    void pagesKeepOneHeader_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("titleRepeatsTheRoutes");
        QTest::addColumn<bool>("inFrame");
        QTest::addColumn<bool>("titleShown");
        QTest::newRow("in a tab, the bar's words") << QStringLiteral("/additional-tasks") << true << true << false;
        QTest::newRow("in a tab, words of its own") << QStringLiteral("/task-assignment") << false << true << true;
        QTest::newRow("outside the frame") << QStringLiteral("/taskManagement") << true << false << true;
    }
    void pagesKeepOneHeader() {
        QFETCH(QString, route);
        QFETCH(bool, titleRepeatsTheRoutes);
        QFETCH(bool, inFrame);
        QFETCH(bool, titleShown);
        PageRegistry pages;
        const auto ownHeaderPage = [titleRepeatsTheRoutes](const PageRequest& request) {
            auto page = std::make_unique<QWidget>();
            page->setObjectName(QStringLiteral("ownHeaderPage"));
            auto* column = new QVBoxLayout(page.get());
            auto* bar = new QLabel(QStringLiteral("⋮"), page.get());
            bar->setObjectName(QStringLiteral("ownAppBar"));
            column->addWidget(bar);
            followShellTitleBar(*page, [bar](bool under) { bar->setVisible(!under); });
            auto* title =
                new QLabel(titleRepeatsTheRoutes ? request.title : QStringLiteral("Boshqa nom"), page.get());
            title->setObjectName(QStringLiteral("ownTitle"));
            markPageTitle(*title, Qt::black);
            column->addWidget(title);
            column->addStretch(1);
            return page;
        };
        pages.add(QStringLiteral("AdditionalTaskPage"), ownHeaderPage);
        pages.add(QStringLiteral("TaskAssignmentPage"), ownHeaderPage);
        pages.add(QStringLiteral("TaskManagementPage"), ownHeaderPage);
        NavigationViewWidget* frame = makeRouter(nullptr, std::move(pages));
        QVERIFY(frame);
        m_router->router()->go(route);
        QWidget* page = nullptr;
        QTRY_VERIFY((page = m_router->router()->findChild<QWidget*>(QStringLiteral("ownHeaderPage"))) &&
                    page->isVisible());
        QCOMPARE(underShellTitleBar(page), inFrame);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("ownAppBar"))->isVisible(), !inFrame);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("ownTitle"))->isVisible(), titleShown);
        if (inFrame) {
            // The frame's bar names the page, in the route's words.
            QCOMPARE(frame->findChild<QLabel*>(QStringLiteral("frameTitle"))->text(), m_router->titleOf(route));
        }
    }

private:
    NavigationViewWidget* makeRouter(const Tr* language = nullptr, PageRegistry pages = {}) {
        std::function<QString(const QString&)> translate = translatedWithAppName;
        if (language) {
            translate = [language](const QString& key) { return language->text(key); };
        }
        AppRouterOptions options;
        options.translate = translate;
        options.language = language;
        options.aiAssistantMode = []() -> QCoro::Task<bool> { co_return false; };
        options.pages = std::move(pages);
        options.decorations.main = [this, translate, language](ApiClient& client) {
            MainFrameOptions frame;
            frame.translate = translate;
            frame.language = language;
            return std::make_unique<NavigationViewWidget>(client, m_sidebar, std::move(frame));
        };
        m_router = std::make_unique<AppRouter>(*m_client, *m_bloc, std::move(options));
        m_router->router()->resize(900, 700);
        m_router->router()->show();
        NavigationViewWidget* frame = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            frame = m_router->router()->findChild<NavigationViewWidget*>();
            return frame && m_router->router()->currentLocation() == QStringLiteral("/a");
        });
        return shown ? frame : nullptr;
    }

    NavigationViewWidget* makeFrame() {
        MainFrameOptions options;
        options.translate = translatedWithAppName;
        options.menuActions.go = [this](const QString& location) { m_goes.append(location); };
        options.menuActions.other = [this](QWidget*, const MenuCategory& entry) { m_others.append(entry.title); };
        m_window = std::make_unique<NavigationViewWidget>(*m_client, m_sidebar, std::move(options));
        m_window->setContent(new QWidget);
        m_window->showPage({QStringLiteral("/a"), QStringLiteral("Bosh"), false});
        m_window->resize(900, 700);
        m_window->show();
        return m_window.get();
    }

    void goTo(const QString& location) {
        m_router->router()->go(location);
        QTRY_COMPARE(m_router->router()->currentLocation(), location);
        QTest::qWait(10);
    }

    void clickChip(NavigationViewWidget* frame, int id) {
        QFrame* chip = chipOf(frame, id);
        QVERIFY(chip);
        QTest::mouseClick(chip->findChild<QLabel*>(QStringLiteral("desktopTabTitle")), Qt::LeftButton);
        // The label passes the click on to its chip.
        QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(4, chip->height() / 2));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    FakeHttpServer m_server;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
    std::optional<AuthenticationBloc> m_bloc;
    SidebarController m_sidebar;
    // Declared before the router and the frame, which use it, so it goes after them.
    std::unique_ptr<QSettings> m_languagePreferences;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<AppRouter> m_router;
    std::unique_ptr<NavigationViewWidget> m_window;
    QStringList m_goes;
    QStringList m_others;
};

KAVSAR_TEST_MAIN(TestNavigationFrame)
#include "test_shell_frame.moc"
