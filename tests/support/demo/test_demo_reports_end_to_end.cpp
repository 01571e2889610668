// The program against the demo server, driven through its real pages offscreen: the owner
// sells at the counter, opens the reports dashboard and finds the sale among the day's best
// sellers; the warehouse report shows the shelves' worth less what was sold.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/counter/view/trade_window_page.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "features/reports/products/date_filter_widget.h"
#include "features/reports/products/maxsulotlar_xisoboti_screen.h"
#include "features/reports/warehouse/branch_report_screen.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace kavsar;

namespace {

// Milk of the demo catalogue: sold twice at the counter.
const QString kReportsMilkId = QStringLiteral("p-0013");

}  // namespace

class TestDemoReportsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theDaysSaleIsAmongTheBestSellers() {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const ProductForTradeModel* milk = nullptr;
        for (const ProductForTradeModel& product : shop.products[shop.branches[0].id]) {
            if (product.productId == kReportsMilkId)
                milk = &product;
        }
        QVERIFY(milk);
        const QString milkName = milk->name;
        const QString barcode = milk->barcode;
        const double stockBefore = milk->amount;

        m_program.router().go(QStringLiteral("/trade-window"));
        counter::TradeWindowPage* counterPage = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((counterPage = m_program.app().findChild<counter::TradeWindowPage*>()), 10000);
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = counterPage->findChild<QLineEdit*>(QStringLiteral("productSearchField"))),
                                 10000);
        const auto cash = [counterPage] {
            return qobject_cast<QPushButton*>(testing::shownChild(counterPage, QStringLiteral("quickPay_pm-cash")));
        };
        // The counter takes codes once it has loaded its branch.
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

        m_program.router().go(QStringLiteral("/reports"));
        reports::GridDashboard* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<reports::GridDashboard*>()), 10000);
        auto* tile = dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_products"));
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        QTest::mouseClick(tile, Qt::LeftButton);
        reports::MaxsulotlarXisobotiScreen* report = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((report = dashboard->findChild<reports::MaxsulotlarXisobotiScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!report->pageLoading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(report->bestSellingNames().contains(milkName), 10000);

        // The day's figures: today's preset asks again and the sale is there, two pieces.
        auto* dates = report->findChild<reports::DateFilterWidget*>();
        QVERIFY(dates);
        dates->choose(QStringLiteral("Bugun"));
        const QDate today = QDate::currentDate();
        const QString todaysPeriod = today.toString(QStringLiteral("yyyy/MM/dd")) + u'-' +
                                     today.addDays(1).toString(QStringLiteral("yyyy/MM/dd"));
        const auto askedForToday = [this, &todaysPeriod] {
            qsizetype answered = 0;
            for (const testing::RecordedRequest& request : m_program.server().requests()) {
                if (request.path.startsWith(QStringLiteral("/api/reports/best-selling-product/")) &&
                    request.queryValue(QStringLiteral("startDate")) + u'-' +
                            request.queryValue(QStringLiteral("endDate")) ==
                        todaysPeriod)
                    ++answered;
            }
            return answered;
        };
        // One branch's best sellers and its most profitable goods, for each of the two branches.
        QTRY_COMPARE_WITH_TIMEOUT(askedForToday(), qsizetype(4), 10000);
        QTest::qWait(200);
        QCOMPARE(report->bestSellingNames(), QList<QString>{milkName});
        QStringList lines;
        for (const QLabel* label : report->findChildren<QLabel*>(QStringLiteral("reportRowLine")))
            lines.append(label->text());
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.first().endsWith(QStringLiteral(": 2.0")), qPrintable(lines.join(u'|')));

        // Back on the dashboard, the warehouse report reads the shelves after the sale.
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("reportPageBack")), Qt::LeftButton);
        QTRY_VERIFY(!dashboard->openedPage());
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_warehouse")),
                          Qt::LeftButton);
        reports::BranchReportScreen* warehouse = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((warehouse = dashboard->findChild<reports::BranchReportScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!warehouse->loading(), 10000);
        double expectedSale = 0;
        for (const BranchModel& place : shop.branches) {
            for (const ProductForTradeModel& product : shop.products[place.id]) {
                if (product.amount > 0)
                    expectedSale += product.amount * product.salePrice;
            }
        }
        QVERIFY(std::abs(warehouse->figures().saleTotal - expectedSale) < 1.0);
        const ProductForTradeModel* soldMilk = nullptr;
        for (const ProductForTradeModel& product : shop.products[shop.branches[0].id]) {
            if (product.productId == kReportsMilkId)
                soldMilk = &product;
        }
        QCOMPARE(soldMilk->amount, stockBefore - 2);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoReportsEndToEnd)
#include "test_demo_reports_end_to_end.moc"
