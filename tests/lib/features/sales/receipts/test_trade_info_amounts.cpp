// The amounts of a sale's detail: which sales count as dollar sales, the paid and debt
// figures of dollar sales whose dollar fields are empty, line prices, and the money text.

#include "core/records/trade/trade_info_model.h"
#include "features/sales/receipts/dialog/trade_info_amounts.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::sales;

namespace {

TradeProductList dollarLine(double quantity, double totalDollar) {
    TradeProductList line;
    line.tradedQuantity = quantity;
    line.totalSalePriceDollar = totalDollar;
    return line;
}

}  // namespace

class TestTradeInfoAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dollarSales_data() {
        QTest::addColumn<QString>("dollar");
        QTest::addColumn<double>("paidSumDollar");
        QTest::addColumn<bool>("dollarLine");
        QTest::addColumn<bool>("expected");
        QTest::newRow("usd with blanks") << QStringLiteral("  usd ") << 0.0 << false << true;
        QTest::newRow("$") << QStringLiteral("$") << 0.0 << false << true;
        QTest::newRow("som") << QStringLiteral("SOM") << 0.0 << false << false;
        QTest::newRow("dollar paid") << QStringLiteral("SOM") << 1.0 << false << true;
        QTest::newRow("dollar line") << QString() << 0.0 << true << true;
        QTest::newRow("no lines, no dollars") << QString() << 0.0 << false << false;
    }
    void dollarSales() {
        QFETCH(QString, dollar);
        QFETCH(double, paidSumDollar);
        QFETCH(bool, dollarLine);
        QFETCH(bool, expected);
        TradeInfoModel sale;
        sale.trade.dollar = dollar;
        sale.trade.paidSumDollar = paidSumDollar;
        if (dollarLine)
            sale.tradeProductList << ::dollarLine(1, 5);
        QCOMPARE(isDollarTrade(sale), expected);
    }

    void dollarPaidAndDebt_data() {
        QTest::addColumn<double>("paidSumDollar");
        QTest::addColumn<double>("debtSumDollar");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("debt");
        QTest::newRow("no dollar figures") << 0.0 << 0.0 << 100.0 << 0.0;
        QTest::newRow("only a debt") << 0.0 << 40.0 << 100.0 << 40.0;
        QTest::newRow("part paid") << 30.0 << 0.0 << 30.0 << 70.0;
        QTest::newRow("overpaid") << 130.0 << 0.0 << 130.0 << 0.0;
    }
    void dollarPaidAndDebt() {
        QFETCH(double, paidSumDollar);
        QFETCH(double, debtSumDollar);
        QFETCH(double, paid);
        QFETCH(double, debt);
        TradeInfoModel sale;
        sale.trade.dollar = QStringLiteral("DOLLAR");
        sale.trade.paidSumDollar = paidSumDollar;
        sale.trade.debtSumDollar = debtSumDollar;
        sale.tradeProductList << dollarLine(2, 60) << dollarLine(1, 40);
        QCOMPARE(tradeTotal(sale, true), 100.0);
        QCOMPARE(paidAmount(sale, true), paid);
        QCOMPARE(debtAmount(sale, true), debt);
    }

    void aSomSaleShowsItsOwnFigures() {
        TradeInfoModel sale;
        sale.trade.totalSum = 500;
        sale.trade.paidSum = 300;
        sale.trade.debtSum = 200;
        TradeProductList line;
        line.tradedQuantity = 0;
        line.totalSalePrice = 500;
        sale.tradeProductList << line;
        QVERIFY(!isDollarTrade(sale));
        QCOMPARE(tradeTotal(sale, false), 500.0);
        QCOMPARE(paidAmount(sale, false), 300.0);
        QCOMPARE(debtAmount(sale, false), 200.0);
        // A line without quantity: unit price 0, its own total.
        QCOMPARE(productUnitPrice(line, false), 0.0);
        QCOMPARE(productTotalPrice(line, false), 500.0);
    }

    void theSummaryCountsALineWithoutQuantityAsNothing() {
        TradeInfoModel sale;
        sale.trade.dollar = QStringLiteral("USD");
        sale.tradeProductList << dollarLine(0, 25) << dollarLine(2, 10);
        QCOMPARE(productsTotal(sale), 35.0);
        QCOMPARE(summaryProductsTotal(sale), 10.0);
    }

    // The summary's dollar figures are reckoned from its own products total (35 on the
    // invoice, 10 here); a som sale shows its stored figures.
    void theSummaryFiguresFollowItsProductsTotal_data() {
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<double>("paidSumDollar");
        QTest::addColumn<double>("debtSumDollar");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("debt");
        QTest::newRow("dollar, no dollar figures") << true << 0.0 << 0.0 << 10.0 << 10.0 << 0.0;
        QTest::newRow("dollar, part paid") << true << 4.0 << 0.0 << 10.0 << 4.0 << 6.0;
        QTest::newRow("dollar, its own debt") << true << 0.0 << 3.0 << 10.0 << 10.0 << 3.0;
        QTest::newRow("som") << false << 4.0 << 3.0 << 500.0 << 300.0 << 200.0;
    }
    void theSummaryFiguresFollowItsProductsTotal() {
        QFETCH(bool, dollar);
        QFETCH(double, paidSumDollar);
        QFETCH(double, debtSumDollar);
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(double, debt);
        TradeInfoModel sale;
        sale.trade.totalSum = 500;
        sale.trade.paidSum = 300;
        sale.trade.debtSum = 200;
        sale.trade.paidSumDollar = paidSumDollar;
        sale.trade.debtSumDollar = debtSumDollar;
        sale.tradeProductList << dollarLine(0, 25) << dollarLine(2, 10);
        const TradeAmounts amounts = summaryAmounts(sale, dollar);
        QCOMPARE(amounts.total, total);
        QCOMPARE(amounts.paid, paid);
        QCOMPARE(amounts.debt, debt);
    }

    void lineNames() {
        TradeProductList line;
        QCOMPARE(tradeLineName(line), QStringLiteral("No Name"));
        line.productTypePrice = ProductTypePrice{};
        line.productTypePrice->name = QStringLiteral("Qizil");
        QCOMPARE(tradeLineName(line), QStringLiteral("Qizil"));
        line.product = ProductInfo{};
        line.product->name = QStringLiteral("Ko'ylak");
        QCOMPARE(tradeLineName(line), QStringLiteral("Ko'ylak"));
        QCOMPARE(tradeQuantityText(2), QStringLiteral("2.0"));
        QCOMPARE(tradeQuantityText(2.5), QStringLiteral("2.5"));
    }

    void moneyText_data() {
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative som") << false << -7000.25 << QStringLiteral("-7 000,25 so'm");
        QTest::newRow("zero som") << false << 0.0 << QStringLiteral("0,00 so'm");
        QTest::newRow("dollars") << true << 12800.5 << QStringLiteral("$12,800.50");
        QTest::newRow("a million") << false << 1234567.0 << QStringLiteral("1 234 567,00 so'm");
        QTest::newRow("under a thousand") << true << 999.999 << QStringLiteral("$1,000.00");
    }
    void moneyText() {
        QFETCH(bool, dollar);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatTradeMoneyValue(dollar, value), text);
    }
};

KAVSAR_TEST_MAIN(TestTradeInfoAmounts)
#include "test_trade_info_amounts.moc"
