// A board's column lit while a dragged card is over it, drawn by the sheet's rule for "lit".
#include "kit/widgets/lit_drop_target.h"
#include "support/main/test_main.h"

#include <QFrame>
#include <QTest>

using namespace kavsar;

class TestLitDropTarget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSheetDrawsTheColumnAsItIsLit_data();
    void theSheetDrawsTheColumnAsItIsLit();
};

void TestLitDropTarget::theSheetDrawsTheColumnAsItIsLit_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("lit as a card comes over it") << false << true << true;
    QTest::newRow("a card moving on over it") << true << true << false;
    QTest::newRow("put out as the card leaves") << true << false << true;
    QTest::newRow("no card near") << false << false << false;
}

void TestLitDropTarget::theSheetDrawsTheColumnAsItIsLit() {
    QFETCH(bool, before);
    QFETCH(bool, lit);
    QFETCH(bool, changed);
    QFrame column;
    column.setStyleSheet(QStringLiteral("QFrame[lit=\"true\"] { min-height: 40px; }"));
    column.setProperty("lit", before);
    column.show();
    QCOMPARE(lightDropTarget(column, lit), changed);
    QCOMPARE(column.property("lit").toBool(), lit);
    // The sheet's rule follows the property at once, not at the next polish.
    QCOMPARE(column.minimumHeight(), lit ? 40 : 0);
}

KAVSAR_TEST_MAIN(TestLitDropTarget)
#include "test_lit_drop_target.moc"
