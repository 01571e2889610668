// The program against the demo server, driven through its real pages offscreen: the owner
// opens the home screen's second tab, reads how fully the shop uses the system as the demo's
// books say, and presses the fix of today's sales, which opens the point of sale. With a
// sales plan, today's plan stands against the day's sales.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/counter/view/trade_window_page.h"
#include "features/usage_health/models/business_usage_health.h"
#include "features/usage_health/view/business_usage_health_page.h"
#include "features/usage_health/widgets/usage_cards.h"
#include "shell/home/home_screen.h"
#include "shell/router/placeholder_page.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace kavsar;
using namespace kavsar::usage_health;
using kavsar::testing::findShown;

class TestDemoUsageHealthEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theFixOfTodaysSalesOpensThePointOfSale() {
        BusinessUsageHealthPage& page = openUsageTab();
        const BusinessUsageHealthDto& health = *page.health();
        // The demo shop has everything but a plan, and has sold nothing yet today.
        QVERIFY(!health.hasPlanning);
        QVERIFY(health.hasRoles && health.hasMultipleUsers && health.hasProducts && health.hasCategories);
        QVERIFY(health.hasCustomers && health.hasOutlayCategories && health.hasOutlays && health.hasPurchases);
        QVERIFY(health.hasOnlineProduct);
        QVERIFY(!health.hasSalesToday);
        QVERIFY(health.dailyKpis.isEmpty());
        auto* score = page.findChild<UsageScoreCard*>();
        // Ten of the twelve checks listed: all but the plan and today's sales (83.3 %).
        QCOMPARE(score->percentText(), QStringLiteral("83%"));
        QCOMPARE(score->countText(), QStringLiteral("10 / 12"));
        QCOMPARE(page.findChild<UsageActionTips*>()->lineKeys(), QStringList{QStringLiteral("usage.tips.planning")});
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("usageCreatePlan"))->isVisible());

        UsageBoolTile* sales = tileOf(page, QStringLiteral("today.sales"));
        QVERIFY(sales && sales->fixButton());
        QCOMPARE(page.findChildren<UsageBoolTile*>().first(), sales);
        QVERIFY(!tileOf(page, QStringLiteral("products"))->fixButton());
        QTest::mouseClick(sales->fixButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/trade-window"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(findShown<counter::TradeWindowPage>(), 10000);
    }

    void everyFixLeadsToABuiltPage() {
        for (const UsageItem& item : usageItems(BusinessUsageHealthDto())) {
            m_program.router().go(item.route);
            QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), item.route, 10000);
            // Neither the router's not-found page nor a page still to be built.
            QTest::qWait(100);
            QVERIFY2(!findShown<PlaceholderPage>(), qPrintable(item.route));
        }
    }

    void withAPlanTodaysPlanStandsAgainstTheDaysSales() {
        m_program.server().presetSalesPlan();
        m_program.router().go(QStringLiteral("/a"));
        BusinessUsageHealthPage& page = openUsageTab();
        QVERIFY(page.health()->hasPlanning);
        QCOMPARE(page.health()->dailyKpis.size(), 7);
        // Eleven of twelve: nothing is sold yet today (91.7 %).
        QCOMPARE(page.findChild<UsageScoreCard*>()->percentText(), QStringLiteral("92%"));
        QCOMPARE(page.findChild<UsageScoreCard*>()->countText(), QStringLiteral("11 / 12"));
        QVERIFY(!tileOf(page, QStringLiteral("planning"))->fixButton());

        // Today's figures only: a target of the shop's average day and a tenth more.
        const QList<UsageDailyKpiCard*> cards = page.findChildren<UsageDailyKpiCard*>();
        QCOMPARE(cards.size(), 1);
        const QDate today = QDate::currentDate();
        const demo::DemoServer::DaySales usual = m_program.server().statisticsSales(QString(), today.addDays(-30), today.addDays(-1));
        const qint64 planned = std::llround(double(usual.count) / 30 * 1.1);
        QVERIFY(planned > 0);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiHeading"))->text(),
                 QStringLiteral("Sotuv rejasi (") + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(")"));
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiPlannedCount"))->text(),
                 QStringLiteral("Reja: ") + QString::number(planned));
        const demo::DemoServer::DaySales sold = m_program.server().statisticsSales(QString(), today, today);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiFactCount"))->text(),
                 QStringLiteral("Fakt: ") + QString::number(sold.count));
        QCOMPARE(cards[0]->findChild<UsageBar*>(QStringLiteral("usageKpiPlanBar"))->ratio(), 1.0);
    }

private:
    BusinessUsageHealthPage& openUsageTab() {
        HomeScreen* home = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((home = findShown<HomeScreen>()), 10000); }();
        QTest::mouseClick(home->findChild<QToolButton*>(QStringLiteral("tab_holat")), Qt::LeftButton);
        BusinessUsageHealthPage* page = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((page = findShown<BusinessUsageHealthPage>()) &&
                                         page->stage() == BusinessUsageHealthPage::Stage::shown,
                                     10000);
        }();
        return *page;
    }

    static UsageBoolTile* tileOf(BusinessUsageHealthPage& page, const QString& key) {
        for (UsageBoolTile* tile : page.findChildren<UsageBoolTile*>()) {
            if (tile->property("usageItem").toString() == key)
                return tile;
        }
        return nullptr;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoUsageHealthEndToEnd)
#include "test_demo_usage_health_end_to_end.moc"
