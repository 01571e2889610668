#include "toolkit/widgets/first_paint.h"
#include "support/main/test_main.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class TestFirstPaint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A page that paints all of its area keeps its parents from being painted at all.
    void seesThePaintOfAnOpaqueChild() {
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new QWidget(&root);
        page->setAutoFillBackground(true);
        layout->addWidget(page);
        int calls = 0;
        toolkit::widgets::afterFirstPaint(&root, [&calls] { ++calls; });
        root.resize(300, 200);
        root.show();
        QTRY_COMPARE(calls, 1);
        page->update();
        root.update();
        QTest::qWait(50);
        QCOMPARE(calls, 1);
    }

    void ignoresOtherWindows() {
        QWidget root;
        QWidget other;
        int calls = 0;
        toolkit::widgets::afterFirstPaint(&root, [&calls] { ++calls; });
        other.resize(100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::qWait(50);
        QCOMPARE(calls, 0);
        root.show();
        QTRY_COMPARE(calls, 1);
    }
};

KAVSAR_TEST_MAIN(TestFirstPaint)
#include "test_first_paint.moc"
