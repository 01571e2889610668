// The program against the demo server, driven through its real pages offscreen: the owner
// opens the balance report from the reports dashboard, computes and saves a snapshot, sells
// at the counter, then computes the balance again: it is compared with the saved snapshot,
// and the difference is the sale (its revenue in the period, its goods off the stock's value).

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/page/total_report_balance_page.h"
#include "features/counter/view/trade_window_page.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace kavsar;
using kavsar::balance_report::TotalReportBalancePage;

namespace {

// Milk of the demo catalogue, sold twice at the counter.
const QString kBalanceMilkId = QStringLiteral("p-0013");

}  // namespace

class TestDemoBalanceEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void snapshotSavedFromTheDashboard() {
        TotalReportBalancePage* page = openBalanceReport();
        QVERIFY(page);
        QVERIFY(page->state().history.isEmpty());
        press(page, QStringLiteral("balanceStartButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page->state().shown && !page->state().previewing, 10000);
        QVERIFY(page->state().shown->firstSnapshot);
        QVERIFY(!page->state().previous);
        press(page, QStringLiteral("balanceSaveButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page->state().shownIsSaved, 10000);
        QCOMPARE(page->state().history.size(), 1);
        QCOMPARE(page->state().shown->createdByUsername, std::optional(QStringLiteral("owner")));
        // Saved once: the button is gone until the next preview.
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("balanceSaveButton"))->isVisible());
        m_savedStock = page->state().shown->stockValue();
        m_savedSales = page->state().shown->periodTradeSum;
    }

    void aSaleShowsInTheNextComparison() {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const ProductForTradeModel* milk = nullptr;
        for (const ProductForTradeModel& product : shop.products[shop.branches[0].id]) {
            if (product.productId == kBalanceMilkId)
                milk = &product;
        }
        QVERIFY(milk);
        const QString barcode = milk->barcode;
        const double buyPrice = milk->buyPrice;
        QVERIFY(!milk->buyDollar);

        m_program.router().go(QStringLiteral("/trade-window"));
        counter::TradeWindowPage* counterPage = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((counterPage = m_program.app().findChild<counter::TradeWindowPage*>()), 10000);
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = counterPage->findChild<QLineEdit*>(QStringLiteral("productSearchField"))),
                                 10000);
        const auto cash = [counterPage] {
            return qobject_cast<QPushButton*>(testing::shownChild(counterPage, QStringLiteral("quickPay_pm-cash")));
        };
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);
        for (int piece = 1; piece <= 2; ++piece) {
            search->setFocus();
            QTest::keyClicks(search, barcode);
            QTest::keyClick(search, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!counterPage->bloc().state().selectedProducts.isEmpty() &&
                                         counterPage->bloc().state().selectedProducts.first().tradedQuantity == piece,
                                     10000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        QTest::mouseClick(cash(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(1), 10000);
        const double saleSum = m_program.server().trades().first().trade.totalSum;
        QVERIFY(saleSum > 0);

        TotalReportBalancePage* page = openBalanceReport();
        QVERIFY(page);
        QCOMPARE(page->state().history.size(), 1);
        press(page, QStringLiteral("balanceStartButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page->state().shown && !page->state().previewing, 10000);
        const balance_report::BalancePageState& state = page->state();
        QVERIFY(!state.shownIsSaved);
        QVERIFY(!state.shown->firstSnapshot);
        // Compared with the snapshot saved before the sale.
        QCOMPARE(state.previous->id, state.history.first().id);
        QCOMPARE(state.shown->periodTradeSum, saleSum);
        QCOMPARE(state.shown->periodTradeCount, qint64(1));
        QVERIFY(std::abs(state.previous->stockValue() - m_savedStock) < 0.01);
        QVERIFY(std::abs(m_savedStock - state.shown->stockValue() - 2 * buyPrice) < 0.01);

        // The period tab's comparison shows the sale as the change of the sales total.
        page->selectTab(3);
        QWidget* salesTile = nullptr;
        for (QWidget* tile : page->currentTabBody()->findChildren<QWidget*>(QStringLiteral("balanceComparisonTile"))) {
            if (tile->findChild<QLabel*>(QStringLiteral("balanceComparisonTitle"))->text() == u"Savdo summasi")
                salesTile = tile;
        }
        QVERIFY(salesTile);
        QCOMPARE(salesTile->findChild<QLabel*>(QStringLiteral("balanceComparisonCurrent"))->text(),
                 balance_report::balanceSom(m_program.app().tr(), m_program.app().numberFormatStore().formatter(), saleSum));
        // The saved snapshot counted the shop's 30 days before it; this one only the sale.
        QVERIFY(m_savedSales > saleSum);
        QVERIFY(salesTile->findChild<QLabel*>(QStringLiteral("balanceComparisonChange"))
                    ->text()
                    .startsWith(balance_report::balanceSom(m_program.app().tr(), m_program.app().numberFormatStore().formatter(),
                                                           saleSum - m_savedSales) +
                                QStringLiteral("  (")));

        // The balance tab tells the same: the sale's revenue and the stock's fall by its goods.
        page->selectTab(TotalReportBalancePage::kFlowTab);
        QWidget* flow = page->currentTabBody();
        QVERIFY(flow);
        QWidget* revenue = flow->findChild<QWidget*>(QStringLiteral("balanceCashFlowChain"))
                               ->findChild<QWidget*>(QStringLiteral("balanceFlowStep_0"));
        QCOMPARE(revenue->findChild<QLabel*>(QStringLiteral("balanceFlowStepAmount"))->text(),
                 balance_report::balanceNumber(saleSum) + QStringLiteral(" so‘m"));
        QWidget* difference = flow->findChild<QWidget*>(QStringLiteral("balanceStockFlowChain"))
                                  ->findChild<QWidget*>(QStringLiteral("balanceFlowStep_1"));
        QCOMPARE(difference->findChild<QLabel*>(QStringLiteral("balanceFlowStepSign"))->text(), QStringLiteral("-"));
        QCOMPARE(difference->findChild<QLabel*>(QStringLiteral("balanceFlowStepAmount"))->text(),
                 balance_report::balanceNumber(2 * buyPrice) + QStringLiteral(" so‘m"));
        // The cash desk took the sale's money.
        QVERIFY(!state.balanceRows.empty());
    }

private:
    TotalReportBalancePage* openBalanceReport() {
        m_program.router().go(QStringLiteral("/reports"));
        reports::GridDashboard* dashboard = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<reports::GridDashboard*>()), 10000); }();
        if (!dashboard)
            return nullptr;
        auto* tile = dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_total_report_balance"));
        if (!tile)
            return nullptr;
        [&] { QTRY_VERIFY(tile->isVisible()); }();
        QTest::mouseClick(tile, Qt::LeftButton);
        TotalReportBalancePage* page = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((page = dashboard->findChild<TotalReportBalancePage*>()), 10000); }();
        if (page)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->state().loading, 10000); }();
        return page;
    }

    void press(QWidget* page, const QString& name) {
        QPushButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (button = qobject_cast<QPushButton*>(testing::shownChild(page, name))) && button->isEnabled(), 10000);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    demo::DemoProgram m_program;
    double m_savedStock = 0;
    double m_savedSales = 0;
};

KAVSAR_TEST_MAIN(TestDemoBalanceEndToEnd)
#include "test_demo_balance_end_to_end.moc"
