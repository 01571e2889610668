// A widget's own font set to one size and weight, or scaled from the size it had (bold when
// asked), its other settings kept.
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
    void scaledFromTheSizeItHad_data();
    void scaledFromTheSizeItHad();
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

void TestSizedFont::scaledFromTheSizeItHad_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("bold");
    QTest::newRow("a page title, bold") << 10.0 << 1.3 << true;
    QTest::newRow("a section title, bold") << 9.0 << 1.1 << true;
    QTest::newRow("smaller, weight kept") << 12.0 << 0.8 << false;
    QTest::newRow("same size, bold") << 12.0 << 1.0 << true;
}

void TestSizedFont::scaledFromTheSizeItHad() {
    QFETCH(double, points);
    QFETCH(double, factor);
    QFETCH(bool, bold);
    QLabel label(QStringLiteral("Panel"));
    QFont start = label.font();
    start.setPointSizeF(points);
    start.setItalic(true);
    label.setFont(start);
    scaleFont(label, factor, bold);
    QCOMPARE(label.font().pointSizeF(), points * factor);
    QCOMPARE(label.font().bold(), bold);
    QVERIFY(label.font().italic());
}

KAVSAR_TEST_MAIN(TestSizedFont)
#include "test_sized_font.moc"
