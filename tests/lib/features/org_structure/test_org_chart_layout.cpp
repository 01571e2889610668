#include "support/main/test_main.h"

#include "features/org_structure/live/chart_layout.h"

#include <QTest>

using namespace kavsar::org_structure;

Q_DECLARE_METATYPE(kavsar::org_structure::ChartItems)

namespace {

ChartItem role(const QString& id, const std::optional<QString>& parent = std::nullopt) {
    ChartItem item;
    item.id = id;
    item.parent = parent;
    item.name = id;
    return item;
}

}  // namespace

// Where the chart puts the cards of a small tree, and that a tree with loops or strangers in
// it is still drawn whole.
class TestOrgChartLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void smallTree() {
        // A director over two heads; the sales head has two sellers, the store head none.
        const ChartItems items{role("dir"), role("sales", QStringLiteral("dir")), role("store", QStringLiteral("dir")),
                               role("s1", QStringLiteral("sales")), role("s2", QStringLiteral("sales"))};
        const ChartLayout layout = layoutChart(items, ChartLayoutOptions{});
        // Cards of 180 x 90, 20 apart across, levels 90 + 40 apart.
        QCOMPARE(layout.boxes[3], QRectF(0, 260, 180, 90));
        QCOMPARE(layout.boxes[4], QRectF(200, 260, 180, 90));
        QCOMPARE(layout.boxes[1], QRectF(100, 130, 180, 90));
        QCOMPARE(layout.boxes[2], QRectF(400, 130, 180, 90));
        QCOMPARE(layout.boxes[0], QRectF(250, 0, 180, 90));
        QCOMPARE(layout.boxes[0].center().x(), (layout.boxes[1].center().x() + layout.boxes[2].center().x()) / 2);
        QCOMPARE(layout.edges.size(), qsizetype(4));
        QCOMPARE(layout.bounds, QRectF(0, 0, 580, 350));
        QVERIFY(layout.inSubtree(3, 0));
        QVERIFY(!layout.inSubtree(2, 1));
        QCOMPARE(layout.itemAt(QPointF(210, 300)), 4);
        QCOMPARE(layout.itemAt(QPointF(190, 300)), -1);
    }

    void leavesInColumns_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QRectF>("fifth");
        QTest::newRow("two columns: the fifth starts the third row") << 2 << QRectF(0, 390, 180, 90);
        QTest::newRow("four columns: the fifth starts the second row") << 4 << QRectF(0, 260, 180, 90);
        QTest::newRow("eight columns: one row") << 8 << QRectF(800, 130, 180, 90);
    }
    void leavesInColumns() {
        QFETCH(int, columns);
        QFETCH(QRectF, fifth);
        ChartItems items{role("head")};
        for (int i = 0; i < 5; ++i)
            items << role(QStringLiteral("leaf%1").arg(i), QStringLiteral("head"));
        ChartLayoutOptions options;
        options.leafColumnCount = columns;
        const ChartLayout layout = layoutChart(items, options);
        QCOMPARE(layout.boxes[5], fifth);
    }

    void leftToRight() {
        const ChartItems items{role("a"), role("b", QStringLiteral("a")), role("c", QStringLiteral("a"))};
        ChartLayoutOptions options;
        options.orientation = ChartOrientation::leftToRight;
        const ChartLayout layout = layoutChart(items, options);
        QCOMPARE(layout.boxes[1], QRectF(220, 0, 180, 90));
        QCOMPARE(layout.boxes[2], QRectF(220, 110, 180, 90));
        QCOMPARE(layout.boxes[0].left(), 0.0);
    }

    void foldedChildrenAreHidden() {
        const ChartItems items{role("a"), role("b", QStringLiteral("a")), role("c", QStringLiteral("b"))};
        const ChartLayout layout = layoutChart(items, ChartLayoutOptions{}, {QStringLiteral("b")});
        QVERIFY(!layout.boxes[1].isEmpty());
        QVERIFY(layout.boxes[2].isEmpty());
        QCOMPARE(layout.edges.size(), qsizetype(1));
    }

    void everyRoleIsDrawnOnce_data() {
        QTest::addColumn<ChartItems>("items");
        QTest::addColumn<QList<int>>("roots");
        QTest::addColumn<QList<int>>("broken");
        QTest::newRow("parent not loaded makes a root")
            << ChartItems{role("a"), role("b", QStringLiteral("gone"))} << QList<int>{0, 1} << QList<int>{};
        QTest::newRow("its own parent") << ChartItems{role("a", QStringLiteral("a")), role("b", QStringLiteral("a"))}
                                        << QList<int>{0} << QList<int>{0};
        QTest::newRow("two roles under each other")
            << ChartItems{role("x"), role("b", QStringLiteral("c")), role("c", QStringLiteral("b"))} << QList<int>{0, 1}
            << QList<int>{1};
        QTest::newRow("a loop of three under a root")
            << ChartItems{role("r"), role("p", QStringLiteral("q")), role("q", QStringLiteral("s")),
                          role("s", QStringLiteral("p")), role("t", QStringLiteral("r"))}
            << QList<int>{0, 1} << QList<int>{1};
    }
    void everyRoleIsDrawnOnce() {
        QFETCH(ChartItems, items);
        QFETCH(QList<int>, roots);
        QFETCH(QList<int>, broken);
        const ChartLayout layout = layoutChart(items, ChartLayoutOptions{});
        QList<int> foundRoots;
        for (int i = 0; i < items.size(); ++i) {
            QVERIFY2(!layout.boxes[i].isEmpty(), qPrintable(items[i].id));
            if (layout.parents[i] < 0)
                foundRoots << i;
        }
        QCOMPARE(foundRoots, roots);
        QCOMPARE(layout.loopBreaks, broken);
        for (int i = 0; i < items.size(); ++i) {
            for (int j = i + 1; j < items.size(); ++j)
                QVERIFY2(!layout.boxes[i].intersects(layout.boxes[j]), qPrintable(items[i].id + items[j].id));
        }
    }

    void deepChainDoesNotOverflow() {
        ChartItems items{role("0")};
        for (int i = 1; i < 20000; ++i)
            items << role(QString::number(i), QString::number(i - 1));
        const ChartLayout layout = layoutChart(items, ChartLayoutOptions{});
        QCOMPARE(layout.boxes.back().top(), 19999 * 130.0);
        QVERIFY(layout.inSubtree(19999, 0));
    }
};

KAVSAR_TEST_MAIN(TestOrgChartLayout)
#include "test_org_chart_layout.moc"
