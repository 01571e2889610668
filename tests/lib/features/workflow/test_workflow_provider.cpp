// The workflow held as a graph: order numbers derived from the connections, the one start
// and the one sales status, deletion with the connections into a node, temporary ids.

#include "support/main/test_main.h"

#include "features/workflow/bloc/workflow_provider.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::workflow;

namespace {

StepStatusModel graphStatus(const QString& id, qint64 orderNumber = 0, bool start = false) {
    StepStatusModel s;
    s.id = id;
    s.name = QStringLiteral("Status ") + id;
    s.orderNumber = orderNumber;
    s.start = start;
    s.x = 100;
    s.y = 100 * static_cast<double>(orderNumber + 1);
    return s;
}

StepTransitionModel graphTransition(const QString& from, const QString& to) {
    StepTransitionModel t;
    t.fromNodeId = from;
    t.toNodeId = to;
    return t;
}

QMap<QString, qint64> numbers(const WorkflowProvider& provider) {
    QMap<QString, qint64> result;
    for (const StepStatusModel& s : provider.statuses())
        result.insert(s.id, s.orderNumber);
    return result;
}

QStringList targets(const WorkflowProvider& provider, const QString& id) {
    QStringList result;
    for (const FlowConnection& connection : provider.canvas().node(id)->connections)
        result << connection.targetId;
    return result;
}

}  // namespace

class TestWorkflowProvider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addedStatuses() {
        qint64 now = 1765000000000;
        WorkflowProvider provider([&now] { return now; });
        QSignalSpy changed(&provider, &WorkflowProvider::changed);
        const QString first = provider.addNode(QStringLiteral("Oddiy bosqich"), QPointF(300, 200));
        // Added within the same millisecond: the save must see two statuses, not one.
        const QString second = provider.addNode(QStringLiteral("Sotuv bosqichi"), QPointF(500, 200));
        QCOMPARE(first, QStringLiteral("temp_1765000000000"));
        QCOMPARE(second, QStringLiteral("temp_1765000000001"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(provider.statuses().size(), qsizetype(2));
        QVERIFY(provider.statuses()[0].start);
        QCOMPARE(provider.statuses()[0].orderNumber, qint64(1));
        QVERIFY(!provider.statuses()[1].start);
        QCOMPARE(provider.statuses()[1].orderNumber, qint64(2));
        QVERIFY(provider.statuses()[1].actions.isEmpty());
        QCOMPARE(provider.canvas().node(second)->centre, QPointF(500, 200));
        QCOMPARE(provider.statuses()[1].color, QStringLiteral("#2196F3"));

        // A loaded status that carries the id the clock would give is not taken over.
        StepStatusModel loaded = graphStatus(QStringLiteral("temp_1765000000500"));
        provider.setInitialData({loaded}, {});
        now = 1765000000500;
        QCOMPARE(provider.addNode(QStringLiteral("Yetkazish"), QPointF()), QStringLiteral("temp_1765000000501"));
    }

    void depthFirstNumbering() {
        WorkflowProvider provider;
        provider.setInitialData({graphStatus("A", 9, true), graphStatus("B", 9), graphStatus("C", 9),
                                 graphStatus("D", 9), graphStatus("E", 2)},
                                {graphTransition("A", "C"), graphTransition("A", "B"), graphTransition("B", "D")});
        provider.recalculateOrder();
        QCOMPARE(numbers(provider), (QMap<QString, qint64>{{"A", 1}, {"B", 3}, {"C", 2}, {"D", 4}, {"E", 2}}));
        // Drawn again, A→C goes behind A→B.
        QVERIFY(provider.connectNodes("A", "C"));
        QCOMPARE(targets(provider, "A"), (QStringList{"B", "C"}));
        provider.recalculateOrder();
        QCOMPARE(numbers(provider), (QMap<QString, qint64>{{"A", 1}, {"B", 2}, {"C", 4}, {"D", 3}, {"E", 2}}));
    }

    void loopsEndAtVisitedStatuses() {
        WorkflowProvider provider;
        provider.setInitialData({graphStatus("B", 5), graphStatus("A", 5, true)},
                                {graphTransition("A", "B"), graphTransition("B", "A")});
        provider.recalculateOrder();
        QCOMPARE(numbers(provider), (QMap<QString, qint64>{{"A", 1}, {"B", 2}}));
    }

    void withoutStartTheFirstNodeLeads() {
        WorkflowProvider provider;
        provider.setInitialData({graphStatus("A", 4, true), graphStatus("B", 7), graphStatus("C", 8)},
                                {graphTransition("A", "C"), graphTransition("B", "A")});
        provider.onElementPressed("A");
        provider.deleteSelected();
        QVERIFY(!provider.selectedNodeId());
        QVERIFY(!provider.canvas().node("A"));
        QVERIFY(targets(provider, "B").isEmpty());  // the connection into A went with it
        provider.recalculateOrder();
        QCOMPARE(numbers(provider), (QMap<QString, qint64>{{"B", 1}, {"C", 8}}));
    }

    void positionsSurviveARecalculation() {
        WorkflowProvider provider;
        StepStatusModel placed = graphStatus("A", 1, true);
        placed.x = 123.5;
        placed.y = 456.25;
        provider.setInitialData({placed}, {});
        provider.recalculateOrder();
        QCOMPARE(provider.statuses()[0].x, 123.5);
        QCOMPARE(provider.statuses()[0].y, 456.25);
        provider.moveNode("A", QPointF(10, 20));
        provider.recalculateOrder();
        QCOMPARE(provider.statuses()[0].x, 10.0);
        QCOMPARE(provider.statuses()[0].y, 20.0);
    }

    void loadingSkipsBrokenTransitions() {
        WorkflowProvider provider;
        provider.setInitialData({graphStatus("A", 1, true), graphStatus("B", 2)},
                                {graphTransition("X", "A"), graphTransition("A", ""), graphTransition("A", "Z"),
                                 graphTransition("A", "B"), graphTransition("A", "B"), graphTransition("B", "B")});
        QCOMPARE(targets(provider, "A"), QStringList{"B"});
        // A loop from the server stays, although the user cannot draw one.
        QCOMPARE(targets(provider, "B"), QStringList{"B"});
        QVERIFY(!provider.connectNodes("A", "A"));
        QVERIFY(!provider.connectNodes("A", "gone"));
    }

    void oneSalesStatus() {
        WorkflowProvider provider;
        StepStatusModel a = graphStatus("A", 1, true);
        a.actions = {WorkflowActionType::ADD_COMMENT, WorkflowActionType::CREATE_TRADE};
        provider.setInitialData({a, graphStatus("B", 2)}, {});
        QCOMPARE(provider.canvas().node("A")->text, QStringLiteral("✓ Status A"));
        QCOMPARE(provider.setAction("B", WorkflowActionType::CREATE_TRADE, true), 1);
        QCOMPARE(provider.statuses()[0].actions, QList<WorkflowActionType>{WorkflowActionType::ADD_COMMENT});
        const FlowNode& plain = *provider.canvas().node("A");
        QCOMPARE(plain.text, QStringLiteral("Status A"));
        QCOMPARE(plain.background, QColor(Qt::white));
        QCOMPARE(plain.borderWidth, 3.0);
        QVERIFY(!plain.bold);
        const FlowNode& sales = *provider.canvas().node("B");
        QCOMPARE(sales.text, QStringLiteral("✓ Status B"));
        QCOMPARE(sales.background, QColor::fromRgba(0xFFDFF5E3));
        QCOMPARE(sales.border, QColor::fromRgba(0xFF2E8B57));
        QCOMPARE(sales.borderWidth, 4.0);
        QCOMPARE(sales.textColor, QColor::fromRgba(0xFF176B35));
        QVERIFY(sales.bold);
        // Present actions keep their place; nothing else is taken.
        QCOMPARE(provider.setAction("B", WorkflowActionType::ADD_COMMENT, true), 0);
        QCOMPARE(provider.setAction("B", WorkflowActionType::CREATE_TRADE, true), 0);
        QCOMPARE(provider.statuses()[1].actions,
                 (QList<WorkflowActionType>{WorkflowActionType::CREATE_TRADE, WorkflowActionType::ADD_COMMENT}));
        provider.setAction("B", WorkflowActionType::CREATE_TRADE, false);
        QCOMPARE(provider.canvas().node("B")->text, QStringLiteral("Status B"));
    }

    void startMovesButNeverGoes() {
        WorkflowProvider provider;
        provider.setInitialData({graphStatus("A", 1, true), graphStatus("B", 2)}, {});
        QSignalSpy changed(&provider, &WorkflowProvider::changed);
        provider.setStartNode("A", false);
        QCOMPARE(changed.size(), 0);
        QVERIFY(provider.statuses()[0].start);
        provider.setStartNode("B", true);
        QVERIFY(!provider.statuses()[0].start);
        QVERIFY(provider.statuses()[1].start);
    }

    void reorderingActions_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("second above first") << 1 << 0 << "BAC";
        QTest::newRow("first below second") << 0 << 2 << "BAC";
        QTest::newRow("first to the end") << 0 << 3 << "BCA";
        QTest::newRow("onto itself") << 1 << 1 << "ABC";
        QTest::newRow("out of range") << 3 << 0 << "ABC";
    }
    void reorderingActions() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        const QMap<QChar, WorkflowActionType> letters{{u'A', WorkflowActionType::CREATE_TRADE},
                                                      {u'B', WorkflowActionType::ADD_COMMENT},
                                                      {u'C', WorkflowActionType::SHOW_DATE_PICKER}};
        StepStatusModel a = graphStatus("A", 1, true);
        a.actions = {letters[u'A'], letters[u'B'], letters[u'C']};
        WorkflowProvider provider;
        provider.setInitialData({a}, {});
        provider.moveAction("A", from, to);
        QList<WorkflowActionType> expected;
        for (QChar letter : order)
            expected << letters[letter];
        QCOMPARE(provider.statuses()[0].actions, expected);
    }

    void orderScreensReadSortedStatuses() {
        WorkflowProvider provider;
        StepStatusModel late = graphStatus("C", 3);
        late.x = 0;
        late.y = 0;
        provider.setInitialNodes({late, graphStatus("A", 1), graphStatus("B", 2)});
        QCOMPARE(provider.statuses()[0].id, QStringLiteral("A"));
        QCOMPARE(provider.statuses()[2].id, QStringLiteral("C"));
        QCOMPARE(provider.canvas().node("C")->centre, QPointF(650, 150));
        QCOMPARE(provider.statuses()[2].x, 0.0);  // only the node is placed
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestWorkflowProvider)
#include "test_workflow_provider.moc"
