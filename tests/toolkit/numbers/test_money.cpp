#include "toolkit/numbers/money.h"
#include "support/main/test_main.h"

#include <QTest>

#include <cmath>
#include <limits>

using toolkit::numbers::roundMoney;

// Money rounds half up on the amount a shop would write down, not on the binary double that
// holds it: the figures below are what a hand computation gives.
class TestMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundsHalfUpOnTheDecimalValue_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5 kg at $2.01") << 0.5 * 2.01 << 1.01;
        QTest::newRow("1 g at 4 515 a kilo") << 0.001 * 4515 << 4.52;
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("2.675") << 2.675 << 2.68;
        QTest::newRow("1.125 stays exact") << 1.125 << 1.13;
        QTest::newRow("below half") << 1.0049 << 1.0;
        QTest::newRow("a sum of tenths") << 0.1 + 0.2 << 0.3;
        QTest::newRow("26 300 so'm at 12 800") << 26300.0 / 12800.0 << 2.05;
        QTest::newRow("whole som") << 4515.0 << 4515.0;
        QTest::newRow("away from zero below it") << -1.005 << -1.01;
        QTest::newRow("a debt") << -26312.5 << -26312.5;
        QTest::newRow("large, cents kept") << 123456789012.345 << 123456789012.35;
        QTest::newRow("too large for cents") << 1e15 + 0.5 << 1e15 + 0.5;
    }
    void roundsHalfUpOnTheDecimalValue() {
        QFETCH(double, amount);
        QFETCH(double, rounded);
        QCOMPARE(roundMoney(amount), rounded);
    }

    void zeroIsNeverNegativeAndNonFinitePasses() {
        QVERIFY(!std::signbit(roundMoney(-0.001)));
        QVERIFY(!std::signbit(roundMoney(-0.0)));
        QVERIFY(std::isnan(roundMoney(std::numeric_limits<double>::quiet_NaN())));
        QCOMPARE(roundMoney(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
