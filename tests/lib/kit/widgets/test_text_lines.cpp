#include "kit/widgets/text_lines.h"
#include "support/main/test_main.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

using namespace kavsar;

class TestTextLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textTakesAtMostItsLines_data();
    void textTakesAtMostItsLines();
};

namespace {

QFont testFont() {
    QFont font;
    font.setPixelSize(14);
    return font;
}

const QChar kEllipsis(0x2026);

}  // namespace

// The width of each case is that of `fits` plus a little, so that the breaks do not hang on the
// machine's fonts: `first` is the first line, `last` what the last one starts with, and `cut`
// whether it ends in an ellipsis.
void TestTextLines::textTakesAtMostItsLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("whole");  // the lines expected whole, or empty when cut
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits in one") << QStringLiteral("Olma") << QStringLiteral("Olma olma") << 2
                                 << QStringList{QStringLiteral("Olma")} << QString() << QString() << 1 << false;
    QTest::newRow("outer spaces dropped")
        << QStringLiteral("  Olma  ") << QStringLiteral("Olma olma olma") << 2 << QStringList{QStringLiteral("Olma")}
        << QString() << QString() << 1 << false;
    QTest::newRow("two whole lines") << QStringLiteral("Olma nok") << QStringLiteral("Olma") << 2
                                     << QStringList{QStringLiteral("Olma"), QStringLiteral("nok")} << QString()
                                     << QString() << 2 << false;
    QTest::newRow("the rest cut on the last line")
        << QStringLiteral("Olma nok uzum anor behi") << QStringLiteral("Olma") << 2 << QStringList()
        << QStringLiteral("Olma") << QStringLiteral("no") << 2 << true;
    QTest::newRow("one line allowed") << QStringLiteral("Olma nok uzum anor") << QStringLiteral("Olma nok") << 1
                                      << QStringList() << QString() << QStringLiteral("Olma") << 1 << true;
    QTest::newRow("a word longer than the line is broken")
        << QStringLiteral("Olmaolmaolmaolma") << QStringLiteral("Olma") << 5 << QStringList() << QStringLiteral("Olma")
        << QStringLiteral("olma") << 4 << false;
    QTest::newRow("nothing") << QString() << QStringLiteral("Olma") << 2 << QStringList() << QString() << QString()
                             << 0 << false;
    QTest::newRow("no lines allowed") << QStringLiteral("Olma") << QStringLiteral("Olma") << 0 << QStringList()
                                      << QString() << QString() << 0 << false;
}

void TestTextLines::textTakesAtMostItsLines() {
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(int, maxLines);
    QFETCH(QStringList, whole);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, count);
    QFETCH(bool, cut);
    const QFont font = testFont();
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(fits) + 2;
    const QStringList lines = elidedLines(text, font, width, maxLines);
    QCOMPARE(lines.size(), count);
    if (!whole.isEmpty())
        QCOMPARE(lines, whole);
    if (!first.isEmpty())
        QCOMPARE(lines.first(), first);
    if (!last.isEmpty())
        QVERIFY2(lines.last().startsWith(last), qPrintable(lines.last()));
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    QCOMPARE(!lines.isEmpty() && lines.last().endsWith(kEllipsis), cut);
}

KAVSAR_TEST_MAIN(TestTextLines)
#include "test_text_lines.moc"
