// A widget's own surface: the background it fills behind its children, the colour of its text
// and the shadow under it.
#include "kit/style/surface.h"
#include "support/main/test_main.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace kavsar;

class TestSurface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillsItsOwnBackgroundOnly();
    void writesItsTextInTheColourLeavingTheBackground();
    void castsTheShadowAsAsked_data();
    void castsTheShadowAsAsked();
    void aNewShadowReplacesTheOld();
};

void TestSurface::fillsItsOwnBackgroundOnly() {
    QWidget card;
    auto* label = new QLabel(QStringLiteral("Jami"), &card);
    const QColor text = card.palette().color(QPalette::WindowText);
    fillBackground(card, QColor::fromRgba(0xFFE5E7EB));
    QVERIFY(card.autoFillBackground());
    QCOMPARE(card.palette().color(QPalette::Window), QColor::fromRgba(0xFFE5E7EB));
    QCOMPARE(card.palette().color(QPalette::WindowText), text);
    QVERIFY(!label->autoFillBackground());
}

void TestSurface::writesItsTextInTheColourLeavingTheBackground() {
    QLabel label(QStringLiteral("Jami"));
    fillBackground(label, QColor::fromRgba(0xFF111827));
    setTextColour(label, QColor::fromRgba(0xFFD1D5DB));
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor::fromRgba(0xFFD1D5DB));
    QCOMPARE(label.palette().color(QPalette::Window), QColor::fromRgba(0xFF111827));
    QVERIFY(label.autoFillBackground());
}

void TestSurface::castsTheShadowAsAsked_data() {
    QTest::addColumn<double>("blur");
    QTest::addColumn<double>("offsetY");
    QTest::addColumn<QColor>("color");
    QTest::newRow("a card's soft shadow") << 8.0 << 2.0 << QColor(0, 0, 0, 40);
    QTest::newRow("a glow all round") << 24.0 << 0.0 << QColor(255, 0, 0, 89);
    QTest::newRow("a tile lifted further") << 6.0 << 4.0 << QColor(0, 128, 255, 77);
}

void TestSurface::castsTheShadowAsAsked() {
    QFETCH(double, blur);
    QFETCH(double, offsetY);
    QFETCH(QColor, color);
    QWidget card;
    castShadow(card, blur, offsetY, color);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(card.graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->blurRadius(), blur);
    QCOMPARE(shadow->offset(), QPointF(0, offsetY));
    QCOMPARE(shadow->color(), color);
}

void TestSurface::aNewShadowReplacesTheOld() {
    QWidget card;
    castShadow(card, 8, 2, QColor(0, 0, 0, 40));
    QPointer<QGraphicsEffect> first = card.graphicsEffect();
    castShadow(card, 12, 2, QColor(0, 0, 0, 30));
    QVERIFY(!first);
    QCOMPARE(qobject_cast<QGraphicsDropShadowEffect*>(card.graphicsEffect())->blurRadius(), 12.0);
}

KAVSAR_TEST_MAIN(TestSurface)
#include "test_surface.moc"
