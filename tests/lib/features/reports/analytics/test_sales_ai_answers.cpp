#include "support/main/test_main.h"

#include "features/reports/analytics/service/sales_ai_answers.h"
#include "features/reports/analytics/view/dured_uz_ai_chat_screen.h"
#include "toolkit/json/json.h"

#include <QFont>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::reports;

using ChartRows = QList<AnswerChartRow>;
Q_DECLARE_METATYPE(ChartRows)

namespace {

// The text runs of one drawn line with their weights.
QList<std::pair<QString, int>> runsOf(const QTextBlock& block) {
    QList<std::pair<QString, int>> runs;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        runs.append({piece.text(), piece.charFormat().fontWeight()});
    }
    return runs;
}

}  // namespace

class TestSalesAiAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failure that is neither the server's nor the program's own words reads as a plain word:
    // a reader's message stays in the log.
    void friendlyErrorsKeepOnlyOwnWords() {
        const auto detailOf = [](std::exception_ptr failure) { return friendlyError(failure).detail; };
        QCOMPARE(detailOf(std::make_exception_ptr(std::runtime_error("AI javobi bo‘sh qaytdi"))),
                 QStringLiteral(" AI javobi bo‘sh qaytdi"));
        QCOMPARE(detailOf(std::make_exception_ptr(toolkit::json::JsonTypeError("object", "array", "object"))),
                 QStringLiteral(" Nomaʼlum xatolik"));
        QCOMPARE(friendlyError(std::make_exception_ptr(toolkit::json::JsonParseError("incomplete JSON"))).key,
                 QStringLiteral("So‘rov bajarilmadi."));
        QCOMPARE(detailOf(std::make_exception_ptr(toolkit::json::JsonParseError("incomplete JSON"))),
                 QStringLiteral(" Nomaʼlum xatolik"));
    }

    void chartRowsArePickedFromLabelledNumbers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<ChartRows>("rows");
        QTest::newRow("numbered, grouped by spaces") << "1. Naqd: 1 200 000 so'm" << ChartRows{{"Naqd", 1200000}};
        QTest::newRow("dash and em dash, commas") << "- Karta — 350,000.50" << ChartRows{{"Karta", 350000.5}};
        QTest::newRow("bullet and en dash, signed") << "• Qaytim – -12.5" << ChartRows{{"Qaytim", -12.5}};
        QTest::newRow("a first total is left out")
            << "Jami: 500\nNaqd: 300\nJAMI: 800" << ChartRows{{"Naqd", 300}, {"JAMI", 800}};
        QTest::newRow("a date is no number") << "Sana: 12.05.2024\nNaqd: 5" << ChartRows{{"Naqd", 5}};
        QTest::newRow("no-break spaces are no groups") << QString::fromUtf8("Naqd: 1\u00a0200\u00a0000") << ChartRows{};
        QTest::newRow("no separator, no number") << "Savdo yaxshi\nKarta: ko'p" << ChartRows{};
        QTest::newRow("a label too long") << QString(71, u'a') + ": 5" << ChartRows{};
        QTest::newRow("blank") << "  \n " << ChartRows{};
    }
    void chartRowsArePickedFromLabelledNumbers() {
        QFETCH(QString, answer);
        QFETCH(ChartRows, rows);
        QCOMPARE(DuredUzAiChatScreen::extractAnswerChartRows(answer), rows);
    }

    void chartRowsStopAtTwelve() {
        QStringList lines;
        for (int i = 1; i <= 13; ++i)
            lines << QStringLiteral("Filial %1: %2").arg(i).arg(i * 10);
        const ChartRows rows = extractAnswerChartRows(lines.join(QLatin1Char('\n')));
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows.last(), (AnswerChartRow{"Filial 12", 120}));
    }

    void richDataKeepsToolDataAndChartsOnlyWithAVisualization_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("rich");  // "none": no rich data
        QTest::newRow("nothing") << QByteArray("{\"answer\":\"Naqd: 1\\nKarta: 2\"}") << QByteArray("none");
        QTest::newRow("rows without a visualization")
            << QByteArray("{\"answer\":\"Naqd: 1\\nKarta: 2\",\"visualization\":\"  \"}") << QByteArray("none");
        QTest::newRow("tools merged, the later wins")
            << QByteArray(
                   "{\"executedTools\":[{\"data\":{\"a\":1,\"b\":2}},{\"name\":\"x\"},7,{\"data\":[1]},"
                   "{\"data\":{\"b\":3}}]}")
            << QByteArray("{\"a\":1,\"b\":3}");
        QTest::newRow("a visualization with one row")
            << QByteArray("{\"answer\":\"Naqd: 1\",\"visualization\":\" bar \"}")
            << QByteArray("{\"chartType\":\"bar\"}");
        QTest::newRow("a visualization with rows")
            << QByteArray("{\"answer\":\"Naqd: 1\\nKarta: 2.5\",\"visualization\":\"pie\"}")
            << QByteArray(
                   "{\"chartType\":\"pie\",\"chartRows\":[{\"name\":\"Naqd\",\"value\":1.0},"
                   "{\"name\":\"Karta\",\"value\":2.5}]}");
    }
    void richDataKeepsToolDataAndChartsOnlyWithAVisualization() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, rich);
        const boost::json::value parsed = toolkit::json::parse(answer.toStdString());
        const std::optional<boost::json::object> data = richDataFromResponse(parsed.as_object());
        if (rich == "none") {
            QVERIFY(!data);
            return;
        }
        QVERIFY(data);
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(*data)), rich);
    }

    void theTextIsDrawnWithItsLightMarkup() {
        QTextDocument document;
        document.setHtml(richAiTextHtml(QStringLiteral("## **Foyda** oshdi\n* band\n💰 Kassa: 5\n<b>x</b>")));
        QCOMPARE(document.blockCount(), 4);
        const QTextBlock heading = document.firstBlock();
        QCOMPARE(heading.text(), QStringLiteral("Foyda oshdi"));
        const auto runs = runsOf(heading);
        QCOMPARE(runs.first(), std::make_pair(QStringLiteral("Foyda"), 900));
        QCOMPARE(runs.last().second, 400);
        const QTextBlock item = heading.next();
        QCOMPARE(item.text(), QStringLiteral("• band"));
        const QTextBlock highlight = item.next();
        QCOMPARE(runsOf(highlight).first().second, 700);
        QVERIFY(highlight.begin().fragment().charFormat().fontPointSize() >
                item.begin().fragment().charFormat().fontPointSize());
        // Markup in the message is text, never drawn.
        QCOMPARE(highlight.next().text(), QStringLiteral("<b>x</b>"));
    }
};

KAVSAR_TEST_MAIN(TestSalesAiAnswers)
#include "test_sales_ai_answers.moc"
