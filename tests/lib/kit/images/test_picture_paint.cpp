#include "kit/images/picture_paint.h"
#include "support/main/test_main.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kavsar;

namespace {

// A picture of `size` in four bands across its longer side (red, green, blue, yellow), so where
// it was cut shows in the colours that stay.
QImage bandedPicture(QSize size) {
    QImage picture(size, QImage::Format_ARGB32);
    const bool across = size.width() >= size.height();
    const int length = across ? size.width() : size.height();
    const QColor bands[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QPainter painter(&picture);
    for (int band = 0; band < 4; ++band) {
        const int from = band * length / 4;
        const int to = (band + 1) * length / 4;
        const QRect part = across ? QRect(from, 0, to - from, size.height()) : QRect(0, from, size.width(), to - from);
        painter.fillRect(part, bands[band]);
    }
    return picture;
}

}  // namespace

class TestPicturePaint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 40 × 10 box holding a picture of another shape: the colours at two points of the box.
    void coversTheBox_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QColor>("firstColour");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<QColor>("secondColour");
        // Of the box's shape: nothing is cut, all four bands show.
        QTest::newRow("same shape") << QSize(80, 20) << QPoint(2, 5) << QColor(Qt::red) << QPoint(37, 5)
                                    << QColor(Qt::yellow);
        // Twice as wide: a quarter is cut off each side, the middle two bands stay.
        QTest::newRow("wider, cut at the sides")
            << QSize(160, 20) << QPoint(2, 5) << QColor(Qt::green) << QPoint(37, 5) << QColor(Qt::blue);
        // Tall, bands running down: scaled to the box's width and cut to its middle rows.
        QTest::newRow("taller, cut at top and bottom")
            << QSize(40, 160) << QPoint(20, 2) << QColor(Qt::green) << QPoint(20, 8) << QColor(Qt::blue);
    }
    void coversTheBox() {
        QFETCH(QSize, picture);
        QFETCH(QPoint, first);
        QFETCH(QColor, firstColour);
        QFETCH(QPoint, second);
        QFETCH(QColor, secondColour);
        QImage canvas(QSize(40, 10), QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            drawImageCovering(painter, QRectF(0, 0, 40, 10), bandedPicture(picture));
        }
        QCOMPARE(canvas.pixelColor(first), firstColour);
        QCOMPARE(canvas.pixelColor(second), secondColour);
    }

    // Nothing is drawn past the rounded corners; the middle of an edge is drawn.
    void clipsToRoundedCorners() {
        QImage canvas(QSize(40, 40), QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            clipToRoundedBox(painter, QRectF(0, 0, 40, 40), 12);
            QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
            QVERIFY(painter.testRenderHint(QPainter::SmoothPixmapTransform));
            painter.fillRect(canvas.rect(), Qt::black);
        }
        QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(39, 39), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(20, 0), QColor(Qt::black));
        QCOMPARE(canvas.pixelColor(20, 20), QColor(Qt::black));
    }
};

KAVSAR_TEST_MAIN(TestPicturePaint)
#include "test_picture_paint.moc"
