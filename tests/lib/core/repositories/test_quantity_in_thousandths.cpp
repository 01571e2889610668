#include "core/repositories/quantity_in_thousandths.h"

#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;

class QuantityInThousandthsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameQuantity_data();
    void sameQuantity();
    void otherQuantity_data();
    void otherQuantity();
};

void QuantityInThousandthsTest::sameQuantity_data() {
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("stored");
    // Sums and products whose binary value lies just below or above the decimal one.
    QTest::newRow("a sum") << 0.1 + 0.2 << 0.3;
    QTest::newRow("a sum just below") << 0.7 + 0.1 << 0.8;
    QTest::newRow("a product") << 3 * 0.1 << 0.3;
    QTest::newRow("a loss") << -(0.1 + 0.2) << -0.3;
    QTest::newRow("below half a thousandth") << 2.0004 << 2.0;
}

// Quantities that are one to a person are one key, whichever way their bits came about.
void QuantityInThousandthsTest::sameQuantity() {
    QFETCH(double, typed);
    QFETCH(double, stored);
    QCOMPARE(thousandths(typed), thousandths(stored));
}

void QuantityInThousandthsTest::otherQuantity_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("just below a thousandth") << 0.57 << qint64(570);
    QTest::newRow("over half a thousandth") << 2.0006 << qint64(2001);
    QTest::newRow("a loss") << -1.25 << qint64(-1250);
    QTest::newRow("a large stock") << 123456789.123 << qint64(123456789123);
}

void QuantityInThousandthsTest::otherQuantity() {
    QFETCH(double, quantity);
    QFETCH(qint64, expected);
    QCOMPARE(thousandths(quantity), expected);
}

KAVSAR_TEST_APPLESS_MAIN(QuantityInThousandthsTest)
#include "test_quantity_in_thousandths.moc"
