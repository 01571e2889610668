// A gauge card's entrance: the needle comes to rest on its value whatever the curve, the gauge
// and its edge fade in, once only, and a card hidden before the fade still ends up visible.

#include "kit/widgets/card_parts.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;

class TestCardParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gaugeEntranceComesToRest_data() {
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("needleCurve");
        QTest::addColumn<bool>("hiddenAtOnce");
        QTest::newRow("even sweep") << 72.5 << int(QEasingCurve::InOutCubic) << false;
        // OutBack overshoots on its way; it must still settle on the value.
        QTest::newRow("overshooting sweep") << 40.0 << int(QEasingCurve::OutBack) << false;
        QTest::newRow("needle at zero") << 0.0 << int(QEasingCurve::Linear) << false;
        QTest::newRow("card hidden before the fade") << 100.0 << int(QEasingCurve::InOutCubic) << true;
    }
    void gaugeEntranceComesToRest() {
        QFETCH(double, target);
        QFETCH(int, needleCurve);
        QFETCH(bool, hiddenAtOnce);
        QWidget card;
        GaugeEntrance entrance(card);
        QCOMPARE(entrance.needle(), 0.0);
        QCOMPARE(entrance.opacity(), 0.0);
        QCOMPARE(entrance.edge(), 0.0);
        card.show();
        entrance.start(target, 200, QEasingCurve::Type(needleCurve), QEasingCurve::Linear);
        if (hiddenAtOnce)
            card.hide();
        QTRY_COMPARE_WITH_TIMEOUT(entrance.opacity(), 1.0, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(entrance.needle(), target, 3000);
        QCOMPARE(entrance.edge(), 3.0);
        // A second showing does not sweep again from 0.
        entrance.start(target, 200, QEasingCurve::Type(needleCurve), QEasingCurve::Linear);
        QTest::qWait(50);
        QCOMPARE(entrance.needle(), target);
        QCOMPARE(entrance.opacity(), 1.0);
    }
};

KAVSAR_TEST_MAIN(TestCardParts)
#include "test_card_parts.moc"
