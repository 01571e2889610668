// The program against the demo server, driven through its real pages offscreen: the owner
// opens the growth forecast from the reports dashboard and finds the shop's purchases and
// expenses of the month against the month before, one branch's figures and a shorter period;
// then the suppliers report's totals.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/reports/dashboard/grid_dashboard.h"
#include "features/reports/supplier_debt/haridlar_xisoboti.h"
#include "features/reports/supplier_debt/modern_analytics_card.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "features/statistics/forecast/models/growth_forecast_model.h"
#include "features/statistics/forecast/view/growth_forecast_screen.h"
#include "features/statistics/forecast/widgets/forecast_growth_card.h"
#include "features/statistics/forecast/widgets/overall_growth_gauge_widget.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

namespace {

qsizetype forecastRequests(demo::DemoProgram& program, const QString& query, const QString& value) {
    qsizetype found = 0;
    for (const testing::RecordedRequest& request : program.server().requests()) {
        if (request.path == u"/api/growth-forecast" && request.queryValue(query) == value)
            ++found;
    }
    return found;
}

}  // namespace

class TestDemoForecastEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theOwnerReadsTheGrowthOfTheShop() {
        m_program.router().go(QStringLiteral("/reports"));
        reports::GridDashboard* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<reports::GridDashboard*>()), 10000);
        QAbstractButton* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (tile = dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_growth_forecast"))) &&
                tile->isVisible(),
            10000);
        QTest::mouseClick(tile, Qt::LeftButton);
        statistics::GrowthForecastScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = dashboard->findChild<statistics::GrowthForecastScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->forecast().has_value(), 10000);
        QVERIFY(!screen->error().has_value());
        QCOMPARE(forecastRequests(m_program, QStringLiteral("period"), QStringLiteral("1m")), qsizetype(1));

        // The demo's purchases and expenses of the last days are this month's figures.
        const statistics::GrowthForecastModel month = *screen->forecast();
        QVERIFY(month.purchaseSumCurrent > 0);
        QVERIFY(month.outlaySumCurrent > 0);
        QVERIFY(month.productStockSumCurrent > 0);
        QVERIFY(screen->findChild<statistics::OverallGrowthGaugeWidget*>());
        const QList<statistics::ForecastGrowthCard*> cards = screen->findChildren<statistics::ForecastGrowthCard*>();
        QCOMPARE(cards.size(), qsizetype(10));
        const QString purchases = cards[6]->findChild<QLabel*>(QStringLiteral("forecastCurrent"))->text();
        QVERIFY2(
            purchases.endsWith(m_program.app().numberFormatStore().formatter().format(month.purchaseSumCurrent, 0)),
            qPrintable(purchases));

        // One branch: the figures are that branch's alone, at most the whole shop's.
        auto* branches = screen->findChild<QComboBox*>(QStringLiteral("forecastBranch"));
        QVERIFY(branches->count() >= 3);
        const QString firstBranch = branches->itemData(1).toString();
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        QTRY_VERIFY_WITH_TIMEOUT(
            forecastRequests(m_program, QStringLiteral("branchId"), firstBranch) == 1 && !screen->loading(), 10000);
        QCOMPARE(screen->forecast()->branchId, std::optional<QString>(firstBranch));
        QVERIFY(screen->forecast()->purchaseSumCurrent <= month.purchaseSumCurrent);
        QVERIFY(screen->forecast()->productStockSumCurrent < month.productStockSumCurrent);

        // A week, for that branch still.
        auto* periods = screen->findChild<QComboBox*>(QStringLiteral("forecastPeriod"));
        periods->setCurrentIndex(0);
        Q_EMIT periods->activated(0);
        QTRY_VERIFY_WITH_TIMEOUT(
            forecastRequests(m_program, QStringLiteral("period"), QStringLiteral("7d")) == 1 && !screen->loading(),
            10000);
        QCOMPARE(screen->forecast()->period, std::optional<QString>(QStringLiteral("7d")));
        QCOMPARE(screen->forecast()->branchId, std::optional<QString>(firstBranch));

        // Back on the dashboard, the suppliers report shows the purchases' totals.
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("reportPageBack")), Qt::LeftButton);
        QTRY_VERIFY(!dashboard->openedPage());
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_report_supplier")),
                          Qt::LeftButton);
        reports::Haridlarxisoboti* suppliers = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((suppliers = dashboard->findChild<reports::Haridlarxisoboti*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->loading() && suppliers->result().has_value(), 10000);
        const reports::PurchaseAnalyticsResponseDto totals = *suppliers->result();
        QVERIFY(totals.totalSum > 0);
        QVERIFY(totals.purchaseCount > 0);
        reports::AnalyticsTile* total = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (total = suppliers->findChild<reports::AnalyticsTile*>(QStringLiteral("analyticsTotal"))), 10000);
        QCOMPARE(total->findChild<QLabel*>(QStringLiteral("analyticsValue"))->text(),
                 reports::analyticsMoney(m_program.app().tr(), m_program.app().numberFormatStore().formatter(),
                                         totals.totalSum));
        QCOMPARE(suppliers->findChild<reports::AnalyticsTile*>(QStringLiteral("analyticsCount"))->fraction(), 1.0);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoForecastEndToEnd)
#include "test_demo_forecast_end_to_end.moc"
