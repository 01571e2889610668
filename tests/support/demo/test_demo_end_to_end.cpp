// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, lands on the home screen, sells at the counter, and the sale reaches the server.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "shell/root/app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

namespace {

// The label of a weighing scale: the prefix, the product's five-digit code, the weight in
// grams and a check digit.
QString weightLabel(const QString& prefix, const QString& code, int grams) {
    return prefix + code + QStringLiteral("%1").arg(grams, 5, 10, QLatin1Char('0')) + QLatin1Char('0');
}

}  // namespace

class TestDemoEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerSignsInAndSellsAtTheCounter() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        QTRY_VERIFY(m_program.app().findChild<QWidget*>(QStringLiteral("homeScreen")));

        router().go(QStringLiteral("/trade-window"));
        QLineEdit* search = nullptr;
        QTRY_VERIFY((search = m_program.app().findChild<QLineEdit*>(QStringLiteral("productSearchField"))));
        // The bottom bar makes its buttons anew with every state: look the button up each time.
        const auto cash = [this] {
            return m_program.app().findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);

        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        const auto piece = std::find_if(shelf.begin(), shelf.end(),
                                        [](const ProductForTradeModel& p) { return p.measurementName == u"dona"; });
        const auto weighed = std::find_if(shelf.begin(), shelf.end(),
                                          [](const ProductForTradeModel& p) { return p.measurementName == u"kg"; });
        QVERIFY(piece != shelf.end() && weighed != shelf.end());
        search->setFocus();
        QTest::keyClicks(search, piece->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTest::keyClicks(search, weightLabel(shop.scalePrefix, weighed->barcode, 1250));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        // Both lines are in before paying.
        QTest::qWait(500);
        QTest::mouseClick(cash(), Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(1), 10000);
        const TradeInfoModel& sale = m_program.server().trades().first();
        QCOMPARE(sale.tradeProductList.size(), 2);
        const double expected = std::round((piece->salePrice + weighed->salePrice * 1.25) * 100.0) / 100.0;
        QCOMPARE(sale.trade.totalSum, expected);
        QCOMPARE(sale.trade.paymentStatus.status, QStringLiteral("TOLANGAN"));
        QCOMPARE(sale.trade.trader.username, QStringLiteral("owner"));
    }

private:
    toolkit::router::Router& router() { return m_program.router(); }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoEndToEnd)
#include "test_demo_end_to_end.moc"
