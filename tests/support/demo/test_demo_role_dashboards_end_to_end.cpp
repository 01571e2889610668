// The program against the demo server with the roles' start pages composed: the agent lands on
// its role dashboard with its notification bell, opens a card's page in a tab and closes it
// again; the delivery account still goes to its own dashboard; the warehouse keeper may add a
// purchase.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/role_dashboards/page/role_dashboard_page.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/notifications/widgets/notification_center_widget.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QTest>

using namespace kavsar;
using namespace kavsar::role_dashboards;

namespace {

role_dashboards::RoleDashboardPage* shownRoleDashboard(App& app) {
    for (QWidget* page : app.findChildren<QWidget*>(QStringLiteral("roleDashboardPage"))) {
        if (page->isVisible())
            return dynamic_cast<role_dashboards::RoleDashboardPage*>(page);
    }
    return nullptr;
}

QWidget* cardTitled(QWidget& page, const QString& title) {
    for (QWidget* card : page.findChildren<QWidget*>(QStringLiteral("dashboardCard"))) {
        const auto* label = card->findChild<QLabel*>(QStringLiteral("dashboardCardTitle"));
        if (card->isVisible() && label && label->text() == title)
            return card;
    }
    return nullptr;
}

}  // namespace

class TestDemoRoleDashboardsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_program.server().composeRoleDashboards();
        QVERIFY(m_program.start());
    }

    void agentOpensACardsPageInATabAndClosesIt() {
        signInAs(QStringLiteral("agent"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().startsWith(QStringLiteral("/agent-dashboard")),
                                 10000);
        RoleDashboardPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownRoleDashboard(m_program.app())) && !page->loading(), 10000);
        QCOMPARE(page->items().size(), 5);
        QVERIFY(page->findChild<NotificationCenterWidget*>());
        QWidget* trades = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((trades = cardTitled(*page, QStringLiteral("Savdolar"))), 10000);
        QTest::mouseClick(trades, Qt::LeftButton);
        QCOMPARE(page->tabs().tabs().size(), 1);
        QCOMPARE(page->tabs().activeIndex(), 0);
        QWidget* opened = page->tabPage(0);
        QVERIFY(opened);
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(opened->objectName() == u"dashboardPageMissing", false);
        QWidget* close = page->findChild<QWidget*>(QStringLiteral("roleDashboardTabClose"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_COMPARE(page->tabs().tabs().size(), 0);
        QCOMPARE(page->tabs().activeIndex(), -1);
        QTRY_VERIFY(cardTitled(*page, QStringLiteral("Savdolar")));
    }

    void deliveryGoesToItsOwnDashboard() {
        signInAs(QStringLiteral("delivery"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().startsWith(QStringLiteral("/delivery-dashboard")),
                                 10000);
        QVERIFY(!shownRoleDashboard(m_program.app()));
    }

    // The warehouse keeper records an arriving delivery as a purchase from its purchases list.
    void warehouseKeeperMayAddAPurchase() {
        signInAs(QStringLiteral("warehouse"));
        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        QWidget* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = m_program.app().findChild<QWidget*>(QStringLiteral("purchasesAdd"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(add->isVisible(), 10000);
    }

private:
    void signInAs(const QString& login) {
        toolkit::router::Router& router = m_program.router();
        if (router.currentLocation() != u"/login") {
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/login"), 10000);
        }
        QVERIFY(m_program.signIn(login, login + QStringLiteral("123")));
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation() != u"/login", 10000);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoRoleDashboardsEndToEnd)
#include "test_demo_role_dashboards_end_to_end.moc"
