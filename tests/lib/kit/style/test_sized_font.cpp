// A widget's own font set to one size and weight, or made bold and larger, its other
// settings kept.
#include "kit/style/sized_font.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QTest>

using namespace kavsar;

class TestSizedFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setsTheSizeAndWeightOnly_data();
    void setsTheSizeAndWeightOnly();
    void scaledBoldGrowsFromTheSizeItHad_data();
    void scaledBoldGrowsFromTheSizeItHad();
};

void TestSizedFont::setsTheSizeAndWeightOnly_data() {
    QTest::addColumn<bool>("inPixels");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    QTest::newRow("points, bold") << false << 14 << int(QFont::Bold);
    QTest::newRow("points, demibold") << false << 11 << int(QFont::DemiBold);
    QTest::newRow("pixels, bold") << true << 24 << int(QFont::Bold);
    QTest::newRow("pixels, back to normal") << true << 16 << int(QFont::Normal);
}

void TestSizedFont::setsTheSizeAndWeightOnly() {
    QFETCH(bool, inPixels);
    QFETCH(int, size);
    QFETCH(int, weight);
    QLabel label(QStringLiteral("Jami"));
    QFont start = label.font();
    start.setItalic(true);
    start.setBold(true);
    label.setFont(start);
    if (inPixels)
        setPixelFont(label, size, QFont::Weight(weight));
    else
        setPointFont(label, size, QFont::Weight(weight));
    const QFont font = label.font();
    QCOMPARE(inPixels ? font.pixelSize() : font.pointSize(), size);
    QCOMPARE(int(font.weight()), weight);
    QVERIFY(font.italic());
    QCOMPARE(font.family(), start.family());
}

void TestSizedFont::scaledBoldGrowsFromTheSizeItHad_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("factor");
    QTest::newRow("a page title") << 10.0 << 1.3;
    QTest::newRow("a section title") << 9.0 << 1.1;
}

void TestSizedFont::scaledBoldGrowsFromTheSizeItHad() {
    QFETCH(double, points);
    QFETCH(double, factor);
    QLabel label(QStringLiteral("Panel"));
    QFont start = label.font();
    start.setPointSizeF(points);
    label.setFont(start);
    setScaledBoldFont(label, factor);
    QCOMPARE(label.font().pointSizeF(), points * factor);
    QVERIFY(label.font().bold());
}

KAVSAR_TEST_MAIN(TestSizedFont)
#include "test_sized_font.moc"
