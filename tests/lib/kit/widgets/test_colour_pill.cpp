// The pill of one colour: filled across its middle, its corners left as they were (the ends
// rounded by half its height, a square one a dot), and its text, when it has one, in white.

#include "kit/widgets/colour_pill.h"
#include "support/main/test_main.h"

#include <QImage>
#include <QTest>

using namespace kavsar;

namespace {

const QColor kPillColour(0x21, 0x96, 0xF3);
const QColor kUnder(0x10, 0x10, 0x10);

// Neither the pill's blue nor what lies under it comes near white in its red.
bool anyNearWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).red() > 200)
                return true;
        }
    }
    return false;
}

}  // namespace

class TestColourPill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pillIsFilledRoundedAndWritesInWhite_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("a dot") << QSize(9, 9) << QString();
        QTest::newRow("a circle") << QSize(30, 30) << QString();
        QTest::newRow("a badge with a count") << QSize(40, 20) << QStringLiteral("12");
        QTest::newRow("a badge without text") << QSize(40, 20) << QString();
    }
    void pillIsFilledRoundedAndWritesInWhite() {
        QFETCH(QSize, size);
        QFETCH(QString, text);
        ColourPill pill(kPillColour, nullptr);
        pill.setText(text);
        pill.setFixedSize(size);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(kUnder);
        pill.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

        QCOMPARE(image.pixelColor(1, size.height() / 2), kPillColour);
        QCOMPARE(image.pixelColor(size.width() - 2, size.height() / 2), kPillColour);
        QCOMPARE(image.pixelColor(size.width() / 2, 1), kPillColour);
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                    QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(image.pixelColor(corner), kUnder);
        QCOMPARE(anyNearWhite(image), !text.isEmpty());
    }
};

KAVSAR_TEST_MAIN(TestColourPill)
#include "test_colour_pill.moc"
