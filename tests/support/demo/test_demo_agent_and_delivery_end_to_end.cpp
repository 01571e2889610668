// The program against the demo server, driven through its real pages offscreen: the agent
// account lands on its own home with today's figures and its orders by status, keeps them
// across the salary tab, and the owner opens the delivery recommendations' three tabs and a
// customer's recommended products.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/orders/agent/agent_dashboard_page.h"
#include "features/orders/delivery/customer_delivery_list_page.h"
#include "features/orders/delivery/product_suggestion_dialog.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;

namespace {

QStringList shownTexts(const QWidget& root, const QString& name) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>(name)) {
        if (label->isVisibleTo(&root))
            texts << label->text();
    }
    return texts;
}

}  // namespace

class TestDemoAgentAndDeliveryEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void agentSeesItsHome() {
        signInAs(QStringLiteral("agent"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().startsWith(QStringLiteral("/agent-dashboard")),
                                 10000);
        AgentDashboardPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<AgentDashboardPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        QCOMPARE(shownTexts(*page, QStringLiteral("agentTradeCount")), QStringList{QStringLiteral("0 ta savdo")});
        QVERIFY(shownTexts(*page, QStringLiteral("agentGreeting")).first().contains(QStringLiteral("Agent")));
        // The branch's workflow statuses, each with the agent's orders in it.
        const QStringList statuses = shownTexts(*page, QStringLiteral("agentStatusName"));
        QVERIFY2(statuses.size() >= 2, qPrintable(statuses.join(u',')));
        QCOMPARE(shownTexts(*page, QStringLiteral("agentStatusCount")).size(), statuses.size());

        const qsizetype asked = statsRequests();
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentTabSalary")), Qt::LeftButton);
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("oylikSection"))->isVisible());
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentTabMain")), Qt::LeftButton);
        QCOMPARE(shownTexts(*page, QStringLiteral("agentStatusName")), statuses);
        QCOMPARE(statsRequests(), asked);
    }

    void ownerOpensTheDeliveryRecommendations() {
        signInAs(QStringLiteral("owner"));
        m_program.router().go(QStringLiteral("/delivery-recommendations?tab=1"));
        CustomerDeliveryListPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<CustomerDeliveryListPage*>()), 10000);
        QCOMPARE(page->currentTab(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTexts(*page, QStringLiteral("deliveryCustomerName")).isEmpty(), 10000);
        QStringList seen;
        for (int tab : {0, 1, 2}) {
            page->findChild<QTabBar*>(QStringLiteral("deliveryTabs"))->setCurrentIndex(tab);
            QTRY_VERIFY(!shownTexts(*page, QStringLiteral("deliveryCustomerName")).isEmpty());
            const QStringList names = shownTexts(*page, QStringLiteral("deliveryCustomerName"));
            for (const QString& name : names)
                QVERIFY2(!seen.contains(name), qPrintable(name + QStringLiteral(" is in two tabs")));
            seen << names;
        }

        page->openCustomer(0);
        ProductSuggestionDialog* dialog = page->openDialog();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTexts(*dialog, QStringLiteral("productSuggestionName")).isEmpty(), 10000);
        QVERIFY(shownTexts(*dialog, QStringLiteral("productSuggestionPrice"))
                    .first()
                    .startsWith(QStringLiteral("Narxi: ")));
        dialog->close();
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

    qsizetype statsRequests() {
        qsizetype count = 0;
        for (const testing::RecordedRequest& request : m_program.server().requests())
            count += request.path.startsWith(QStringLiteral("/api/trade/trader-stats/")) ? 1 : 0;
        return count;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAgentAndDeliveryEndToEnd)
#include "test_demo_agent_and_delivery_end_to_end.moc"
