// The program against the demo server, driven through its real pages offscreen: the owner
// opens the trade statistics from the reports dashboard, reads this week's figures, then
// last month's, then one branch's, each matching what the demo shop holds.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/formats/number_format.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "features/statistics/pages/statistics_screens.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace kavsar;

class TestDemoStatisticsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theOwnerReadsTheTradeStatistics() {
        m_program.router().go(QStringLiteral("/reports"));
        reports::GridDashboard* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<reports::GridDashboard*>()), 10000);
        auto* tile = dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_sales_report"));
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        QTest::mouseClick(tile, Qt::LeftButton);
        statistics::TradeStatisticsScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = dashboard->findChild<statistics::TradeStatisticsScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->selectedRange(), 10000);

        const demo::DemoServer& server = m_program.server();
        const QDate today = QDate::currentDate();
        const demo::DemoServer::DaySales week = server.statisticsSales(QString(), today.addDays(-6), today);
        QVERIFY(week.sum > 0);
        QCOMPARE(screen->report().totalSumCurr, week.sum);
        QCOMPARE(screen->report().tradeCountCurr, week.count);
        QCOMPARE(screen->report().currentPeriod.size(), qsizetype(7));
        const AppNumberFormatter& format = m_program.app().numberFormatStore().formatter();
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("statisticsBar_sum_currentValue"))->text(),
                 statistics::statisticsMoney(m_program.app().tr(), format, week.sum));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("dateRangeBand"))->text(),
                 today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" → ") +
                     today.toString(QStringLiteral("yyyy-MM-dd")));

        // Last month, as the drop-down offers it.
        auto* preset = screen->findChild<QComboBox*>(QStringLiteral("dateRangePreset"));
        const int lastMonth = preset->findData(QStringLiteral("range.last_month"));
        preset->setCurrentIndex(lastMonth);
        Q_EMIT preset->activated(lastMonth);
        const QDate monthStart = QDate(today.year(), today.month(), 1).addMonths(-1);
        const QDate monthEnd = QDate(today.year(), today.month(), 1).addDays(-1);
        const demo::DemoServer::DaySales month = server.statisticsSales(QString(), monthStart, monthEnd);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == month.sum, 10000);
        QCOMPARE(screen->report().currentPeriod.size(), qsizetype(monthStart.daysInMonth()));
        QCOMPARE(screen->report().currentPeriod.first().label, monthStart.toString(QStringLiteral("yyyy-MM-dd")));

        // One branch of last month.
        const BranchModel& first = server.catalogue().branches.first();
        QComboBox* branches = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((branches = screen->findChild<QComboBox*>(QStringLiteral("branchSelectorCombo"))) &&
                                     branches->count() == server.catalogue().branches.size() + 1,
                                 10000);
        const int chosen = branches->findData(first.id);
        QVERIFY(chosen > 0);
        branches->setCurrentIndex(chosen);
        Q_EMIT branches->activated(chosen);
        const demo::DemoServer::DaySales branchMonth = server.statisticsSales(first.id, monthStart, monthEnd);
        QVERIFY(branchMonth.sum < month.sum);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == branchMonth.sum, 10000);
        QCOMPARE(screen->selectedBranch(), std::optional<QString>(first.id));
        const testing::RecordedRequest asked = server.requests().last();
        QCOMPARE(asked.path, QStringLiteral("/api/sales-report"));
        QCOMPARE(asked.queryValue(QStringLiteral("branchId")), first.id);
        QCOMPARE(asked.queryValue(QStringLiteral("startDate")), monthStart.toString(QStringLiteral("yyyy-MM-dd")));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoStatisticsEndToEnd)
#include "test_demo_statistics_end_to_end.moc"
