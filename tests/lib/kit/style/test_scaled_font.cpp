#include "kit/style/scaled_font.h"
#include "support/main/test_main.h"

#include <QFont>
#include <QLabel>
#include <QTest>

using namespace kavsar;

class TestScaledFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scalesTheOwnFontAndKeepsTheRest_data();
    void scalesTheOwnFontAndKeepsTheRest();
};

void TestScaledFont::scalesTheOwnFontAndKeepsTheRest_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("points");
    QTest::newRow("larger and bold") << 1.25 << true << 15.0;
    QTest::newRow("smaller, weight kept") << 0.8 << false << 9.6;
    QTest::newRow("same size, bold") << 1.0 << true << 12.0;
}

void TestScaledFont::scalesTheOwnFontAndKeepsTheRest() {
    QFETCH(double, factor);
    QFETCH(bool, bold);
    QFETCH(double, points);
    QLabel label;
    QFont start = label.font();
    start.setPointSizeF(12);
    start.setItalic(true);
    label.setFont(start);
    scaleFont(label, factor, bold);
    QCOMPARE(label.font().pointSizeF(), points);
    QCOMPARE(label.font().bold(), bold);
    QVERIFY(label.font().italic());
}

KAVSAR_TEST_MAIN(TestScaledFont)
#include "test_scaled_font.moc"
