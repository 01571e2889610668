// A page opened over the others of a stack and taken down again, also by a button of its own.
#include "kit/widgets/stacked_layer.h"
#include "support/main/test_main.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

class TestStackedLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLayerIsShownOverTheOthersAndTakenDown();
    void itsOwnWayBackTakesItDown();
    void closingWithNoLayerUpChangesNothing();
};

void TestStackedLayer::aLayerIsShownOverTheOthersAndTakenDown() {
    QStackedWidget stack;
    auto* under = new QWidget(&stack);
    auto* other = new QWidget(&stack);
    stack.addWidget(other);
    stack.addWidget(under);
    stack.setCurrentWidget(under);
    auto* layer = new QWidget(&stack);
    showLayer(stack, *layer);
    QCOMPARE(stack.currentWidget(), layer);
    QCOMPARE(stack.count(), 3);

    const QPointer<QWidget> watched(layer);
    QVERIFY(closeLayer(stack, layer, *under));
    QCOMPARE(layer, nullptr);
    // The page it was opened over comes back, not whichever page the stack holds next.
    QCOMPARE(stack.currentWidget(), under);
    QCOMPARE(stack.count(), 2);
    QVERIFY(watched);
    QVERIFY(!watched->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
}

void TestStackedLayer::itsOwnWayBackTakesItDown() {
    QStackedWidget stack;
    auto* under = new QWidget(&stack);
    stack.addWidget(under);
    QPointer<QWidget> layer = new QWidget(&stack);
    auto* back = new QPushButton(QStringLiteral("back"), layer);
    new QVBoxLayout(layer);
    layer->layout()->addWidget(back);
    bool afterClose = false;
    QObject::connect(back, &QPushButton::clicked, &stack, [&] { QVERIFY(closeLayer(stack, layer, *under)); });
    // A second handler of the same click runs once the layer was taken down: the button still stands.
    QObject::connect(back, &QPushButton::clicked, back, [&] { afterClose = back->text() == QLatin1String("back"); });
    showLayer(stack, *layer);
    stack.show();
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(afterClose);
    QCOMPARE(stack.currentWidget(), under);
    QCOMPARE(layer, nullptr);
}

void TestStackedLayer::closingWithNoLayerUpChangesNothing() {
    QStackedWidget stack;
    auto* under = new QWidget(&stack);
    auto* shown = new QWidget(&stack);
    stack.addWidget(under);
    stack.addWidget(shown);
    stack.setCurrentWidget(shown);
    QWidget* layer = nullptr;
    QVERIFY(!closeLayer(stack, layer, *under));
    QCOMPARE(stack.currentWidget(), shown);
    QCOMPARE(stack.count(), 2);
}

KAVSAR_TEST_MAIN(TestStackedLayer)
#include "test_stacked_layer.moc"
