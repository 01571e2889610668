// Every page a user can reach, against the demo server: the owner's pages each name their tab
// and keep a way back that is not signing out, and every card of a role's home opens a tab
// that leads back to the cards.

#include "demo_program.h"
#include "page_walk.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "shell/router/placeholder_page.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace kavsar;

namespace {

// Role homes: they are where their users start, and lead only out.
bool isRoleHome(const QString& path) {
    return path == u"/warehouse-dashboard" || path == u"/production-dashboard" || path == u"/trader-dashboard";
}

// Pages opened with the data they show (a customer's map, a recipe to edit): a bare path
// gives the router's error screen, so the walk cannot stand on them.
bool needsItsData(const QString& path) {
    return path == u"/customer-map" || path == u"/customer-maps" || path == u"/edit-content" ||
           path == u"/c/customerDetail";
}

bool shownButton(QWidget* root, const QString& name) {
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>(name)) {
        if (button->isVisible())
            return true;
    }
    return false;
}

// The frame's side-bar button, a page's own back button, or a placeholder's home button.
bool shownWayBack(QWidget* root) {
    static const QRegularExpression names(QStringLiteral("^(sidebarMenuButton|placeholderHomeButton|.*[Bb]ack)$"));
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>(names)) {
        if (button->isVisible())
            return true;
    }
    return false;
}

// The placeholders shown in `root`, where every page is built.
QStringList shownPlaceholders(QWidget* root) {
    QStringList names;
    for (PlaceholderPage* page : root->findChildren<PlaceholderPage*>()) {
        if (page->isVisible())
            names.append(page->pageName());
    }
    return names;
}

// The title of the main frame's shown tab; null when no frame is shown.
QString activeTabTitle(QWidget* root) {
    for (QWidget* chip : root->findChildren<QWidget*>(QStringLiteral("desktopTab"))) {
        if (chip->isVisible() && chip->property("active").toBool())
            return chip->findChild<QLabel*>(QStringLiteral("desktopTabTitle"))->property("fullText").toString();
    }
    return {};
}

}  // namespace

class TestDemoWaysBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void everyOwnersPageHasItsTitleAndAWayBack() {
        signInAs(QStringLiteral("owner"));
        const QString appName = m_program.app().tr().text(QStringLiteral("app_name"));
        QStringList paths = m_program.app().view()->appRouter().routedPagePaths();
        QVERIFY(paths.contains(QStringLiteral("/manage-questions")));
        paths.removeIf([](const QString& path) {
            return path == u"/login" || path.startsWith(QLatin1String("/register")) || isRoleHome(path) ||
                   needsItsData(path);
        });
        const QStringList shardPaths = m_shard.of(paths);
        QVERIFY(!shardPaths.isEmpty());
        QStringList findings;
        for (const QString& path : shardPaths) {
            m_program.router().go(path);
            demo::walk::waitUntilQuiet(m_program.server());
            demo::walk::rejectOpenDialogs();
            QWidget* window = &m_program.app();
            const bool framed = shownButton(window, QStringLiteral("sidebarMenuButton"));
            if (!shownWayBack(window))
                findings.append(path + QStringLiteral(": no way back"));
            if (framed) {
                // The strip follows the route once the page change has been painted.
                const bool named = QTest::qWaitFor([window] { return !activeTabTitle(window).isEmpty(); }, 3000);
                const QString title = activeTabTitle(window);
                if (!named)
                    findings.append(path + QStringLiteral(": no shown tab"));
                else if (title == appName)
                    findings.append(path + QStringLiteral(": tab titled \"") + title + u'"');
                const QLabel* frameTitle = window->findChild<QLabel*>(QStringLiteral("frameTitle"));
                if (frameTitle && frameTitle->isVisible() && frameTitle->text() == appName)
                    findings.append(path + QStringLiteral(": title bar reads the application's name"));
            }
        }
        QVERIFY2(findings.isEmpty(), qPrintable(u'\n' + findings.join(u'\n')));
    }

    void everyCardOfARoleHomeLeadsBack_data() {
        QTest::addColumn<QString>("login");
        // Whether every card opens its built page rather than a placeholder.
        QTest::addColumn<bool>("built");
        QTest::newRow("seller") << "trader" << true;
        QTest::newRow("production") << "producer" << false;
        QTest::newRow("warehouse") << "warehouse" << true;
    }

    void everyCardOfARoleHomeLeadsBack() {
        QFETCH(QString, login);
        QFETCH(bool, built);
        if (!takeRoleWalk())
            QSKIP("another shard walks this home");
        signInAs(login);
        if (QTest::currentTestFailed())
            return;
        QWidget* home = m_program.router().currentPage();
        QTRY_VERIFY_WITH_TIMEOUT(!home->findChildren<seller_dashboard::TraderMenuCard*>().isEmpty(), 10000);
        const qsizetype cards = home->findChildren<seller_dashboard::TraderMenuCard*>().size();
        for (qsizetype n = 0; n < cards; ++n) {
            // The cards are made anew with every language or layout change: find them each time.
            const QList<seller_dashboard::TraderMenuCard*> shown =
                home->findChildren<seller_dashboard::TraderMenuCard*>();
            QCOMPARE(shown.size(), cards);
            seller_dashboard::TraderMenuCard* card = shown.at(n);
            QTRY_VERIFY(card->isVisible());
            QTest::mouseClick(card, Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(!card->isVisible(), qPrintable(QStringLiteral("card %1").arg(n)), 5000);
            demo::walk::waitUntilQuiet(m_program.server());
            demo::walk::rejectOpenDialogs();
            if (built) {
                const QStringList placeholders = shownPlaceholders(home);
                QVERIFY2(placeholders.isEmpty(),
                         qPrintable(QStringLiteral("card %1 shows %2").arg(n).arg(placeholders.join(u','))));
            }
            QAbstractButton* back = nullptr;
            for (QAbstractButton* button : home->findChildren<QAbstractButton*>(QStringLiteral("roleHomeButton"))) {
                if (button->isVisible())
                    back = button;
            }
            QVERIFY2(back, qPrintable(QStringLiteral("card %1 has no way back").arg(n)));
            QVERIFY(!back->toolTip().isEmpty());
            back->click();
            QTRY_VERIFY(!home->findChildren<seller_dashboard::TraderMenuCard*>().isEmpty());
            QTRY_VERIFY(home->findChildren<seller_dashboard::TraderMenuCard*>().at(n)->isVisible());
            QVERIFY(!back->isVisible());
            QCOMPARE(m_program.router().currentPage(), home);
        }
    }

    // The side menu opens every section as a tab of the workspace, shown with its built page.
    void theWarehouseSideMenuOpensEverySection() {
        if (!takeRoleWalk())
            QSKIP("another shard walks the side menu");
        signInAs(QStringLiteral("warehouse"));
        if (QTest::currentTestFailed())
            return;
        // The role's home is the workspace itself or the resolver's page holding it.
        const auto shownWorkspace = [this] {
            QWidget* page = m_program.router().currentPage();
            auto* itself = qobject_cast<purchases::RoravuzuDashboardScreen*>(page);
            return itself ? itself : page->findChild<purchases::RoravuzuDashboardScreen*>();
        };
        purchases::RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = shownWorkspace()), 10000);
        auto* menuButton = workspace->findChild<QAbstractButton*>(QStringLiteral("warehouseMenuButton"));
        QVERIFY(menuButton && menuButton->isVisible());
        for (int section = 0; section < purchases::RoravuzuDashboardScreen::kSectionCount; ++section) {
            menuButton->click();
            QTRY_VERIFY(workspace->sideMenuOpen());
            auto* entry =
                workspace->findChild<QAbstractButton*>(QStringLiteral("warehouseSideMenuEntry%1").arg(section));
            QVERIFY(entry && entry->isVisible());
            // The entry reads as its section's card does, never as a translation key.
            QCOMPARE(entry->text(), workspace->sectionTitle(section));
            QVERIFY(!entry->text().startsWith(QLatin1String("warehouse.")));
            entry->click();
            QVERIFY(!workspace->sideMenuOpen());
            demo::walk::waitUntilQuiet(m_program.server());
            demo::walk::rejectOpenDialogs();
            QVERIFY(!workspace->menuShown());
            QCOMPARE(workspace->tabTitle(workspace->selected()), workspace->sectionTitle(section));
            const QStringList placeholders = shownPlaceholders(workspace);
            QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders.join(u',')));
        }
        QCOMPARE(workspace->tabCount(), purchases::RoravuzuDashboardScreen::kSectionCount);
    }

private:
    // The owner's pages are shared out page by page; each walk of a role's home is one item,
    // numbered in the order of the rows and functions, which every shard runs alike.
    bool takeRoleWalk() { return m_shard.has(m_roleWalks++); }

    void signInAs(const QString& login) {
        toolkit::router::Router& router = m_program.router();
        if (router.currentLocation() != u"/login") {
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/login"), 10000);
        }
        QVERIFY(m_program.signIn(login, login + QStringLiteral("123")));
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation() != u"/login", 10000);
        demo::walk::waitUntilQuiet(m_program.server());
    }

    demo::DemoProgram m_program;
    const testing::TestShard m_shard = testing::TestShard::current();
    qsizetype m_roleWalks = 0;
};

KAVSAR_TEST_MAIN(TestDemoWaysBack)
#include "test_demo_ways_back.moc"
