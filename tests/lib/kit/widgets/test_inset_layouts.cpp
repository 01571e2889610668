// A column or a row padded one way along its sides and another at its ends, or by each edge.
#include "kit/widgets/inset_layouts.h"
#include "support/main/test_main.h"

#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

class TestInsetLayouts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsItsSidesAndEndsApart_data();
    void keepsItsSidesAndEndsApart();
    void aLayoutWithoutOwnerIsLeftToItsParentLayout();
    void keepsEachEdgeAsGiven_data();
    void keepsEachEdgeAsGiven();
};

void TestInsetLayouts::keepsItsSidesAndEndsApart_data() {
    QTest::addColumn<bool>("column");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("ends");
    QTest::addColumn<int>("spacing");
    QTest::newRow("a card's column") << true << 16 << 12 << 8;
    QTest::newRow("a banner's row") << false << 14 << 12 << -1;
    QTest::newRow("a strip flush at its sides") << false << 0 << 6 << 6;
    QTest::newRow("a column flush at its ends") << true << 8 << 0 << 0;
}

void TestInsetLayouts::keepsItsSidesAndEndsApart() {
    QFETCH(bool, column);
    QFETCH(int, sides);
    QFETCH(int, ends);
    QFETCH(int, spacing);
    QWidget owner;
    QWidget plain;
    const int styleSpacing = QVBoxLayout(&plain).spacing();
    QBoxLayout* layout = column ? static_cast<QBoxLayout*>(insetColumn(&owner, sides, ends, spacing))
                                : static_cast<QBoxLayout*>(insetRow(&owner, sides, ends, spacing));
    QCOMPARE(owner.layout(), layout);
    QCOMPARE(layout->direction(), column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QCOMPARE(layout->contentsMargins(), QMargins(sides, ends, sides, ends));
    QCOMPARE(layout->spacing(), spacing >= 0 ? spacing : styleSpacing);
}

void TestInsetLayouts::aLayoutWithoutOwnerIsLeftToItsParentLayout() {
    QWidget owner;
    auto* outer = new QVBoxLayout(&owner);
    QHBoxLayout* row = insetRow(nullptr, 10, 8, 4);
    QVERIFY(!row->parent());
    outer->addLayout(row);
    QCOMPARE(row->parent(), outer);
    QCOMPARE(row->contentsMargins(), QMargins(10, 8, 10, 8));
}

void TestInsetLayouts::keepsEachEdgeAsGiven_data() {
    QTest::addColumn<bool>("column");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("spacing");
    QTest::newRow("a card under its corner tag") << true << QMargins(16, 0, 16, 16) << -1;
    QTest::newRow("a list clear of its scroll bar") << true << QMargins(0, 0, 8, 0) << 16;
    QTest::newRow("a row indented under its parent") << false << QMargins(28, 0, 0, 0) << 8;
}

void TestInsetLayouts::keepsEachEdgeAsGiven() {
    QFETCH(bool, column);
    QFETCH(QMargins, margins);
    QFETCH(int, spacing);
    QWidget owner;
    QWidget plain;
    const int styleSpacing = QHBoxLayout(&plain).spacing();
    QBoxLayout* layout = column ? static_cast<QBoxLayout*>(insetColumn(&owner, margins, spacing))
                                : static_cast<QBoxLayout*>(insetRow(&owner, margins, spacing));
    QCOMPARE(owner.layout(), layout);
    QCOMPARE(layout->direction(), column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QCOMPARE(layout->contentsMargins(), margins);
    QCOMPARE(layout->spacing(), spacing >= 0 ? spacing : styleSpacing);
}

KAVSAR_TEST_MAIN(TestInsetLayouts)
#include "test_inset_layouts.moc"
