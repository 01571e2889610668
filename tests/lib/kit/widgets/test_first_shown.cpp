// What a widget does the first time it is shown: once, and only once it is on screen.
#include "kit/widgets/first_shown.h"
#include "support/main/test_main.h"

#include <QTest>
#include <QWidget>

using namespace kavsar;

class TestFirstShown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnceOnItsFirstShow_data();
    void runsOnceOnItsFirstShow();
    void aRunThatShowsTheWidgetAgainIsNotRepeated();
};

// Each step: 'p' shows the parent, 'h' hides the parent, 'c' shows the child, 'x' hides the child.
void TestFirstShown::runsOnceOnItsFirstShow_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("runsAfterEachStep");
    QTest::newRow("never shown") << QString() << QList<int>{};
    QTest::newRow("shown with its window") << QStringLiteral("p") << QList<int>{1};
    QTest::newRow("hidden and shown again") << QStringLiteral("pxchp") << QList<int>{1, 1, 1, 1, 1};
    QTest::newRow("window hidden and shown again") << QStringLiteral("php") << QList<int>{1, 1, 1};
    QTest::newRow("hidden before its window is shown") << QStringLiteral("xpc") << QList<int>{0, 0, 1};
    QTest::newRow("shown while its window is hidden") << QStringLiteral("xcp") << QList<int>{0, 0, 1};
}

void TestFirstShown::runsOnceOnItsFirstShow() {
    QFETCH(QString, steps);
    QFETCH(QList<int>, runsAfterEachStep);
    QWidget window;
    auto* child = new QWidget(&window);
    int runs = 0;
    runWhenFirstShown(*child, [&runs] { ++runs; });
    QCOMPARE(runs, 0);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        switch (steps.at(i).toLatin1()) {
        case 'p':
            window.show();
            break;
        case 'h':
            window.hide();
            break;
        case 'c':
            child->show();
            break;
        case 'x':
            child->hide();
            break;
        }
        QCOMPARE(runs, runsAfterEachStep.at(i));
    }
    // Nothing waits for the event loop: a run put off would show here.
    QCoreApplication::processEvents();
    QCOMPARE(runs, runsAfterEachStep.isEmpty() ? 0 : runsAfterEachStep.last());
}

void TestFirstShown::aRunThatShowsTheWidgetAgainIsNotRepeated() {
    QWidget widget;
    int runs = 0;
    runWhenFirstShown(widget, [&] {
        ++runs;
        widget.hide();
        widget.show();
    });
    widget.show();
    QCOMPARE(runs, 1);
    QVERIFY(widget.isVisible());
    QCoreApplication::processEvents();
    widget.hide();
    widget.show();
    QCOMPARE(runs, 1);
}

KAVSAR_TEST_MAIN(TestFirstShown)
#include "test_first_shown.moc"
