// The AI chat report screen and its cards.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/social/report/view/social_chat_report_screen.h"
#include "features/social/report/widgets/report_cards.h"
#include "toolkit/charts/ring_chart.h"

#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

// Set once the client has logged the answer to the report of no range.
bool gLateAnswerTaken = false;
QtMessageHandler gPreviousHandler = nullptr;

void noteLateAnswer(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("/report?businessId=biz (")))
        gLateAnswerTaken = true;
    gPreviousHandler(type, context, message);
}

}  // namespace

class TestSocialChatReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-r"));
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats/report"),
                             FakeResponse::json(200, QByteArray("{\"uniqueCustomers\":4,\"savedHours\":0.96,"
                                                                "\"savedMinutes\":58,\"aiAnswered\":7,"
                                                                "\"byAiStatus\":[{\"name\":\"ANSWERED\",\"count\":7},"
                                                                "{\"name\":\"NOT_ANSWERED\",\"count\":1}]}")));
    }
    void cleanup() {
        m_screen.reset();
        m_fixture.reset();
    }

    void shares() {
        QCOMPARE(sharePercent(1, 3), QStringLiteral("33%"));
        QCOMPARE(sharePercent(1, 8), QStringLiteral("13%"));
        QCOMPARE(sharePercent(7, 8), QStringLiteral("88%"));
        QCOMPARE(sharePercent(0, 0), QStringLiteral("0%"));
    }

    void savedTime() {
        SocialChatReport report;
        report.savedHours = 0.96;
        report.savedMinutes = 58;
        QCOMPARE(savedTimeHeadline(report, *m_fixture->tr), QStringLiteral("58 daqiqa"));
        report.savedHours = 1.04;
        QCOMPARE(savedTimeHeadline(report, *m_fixture->tr), QStringLiteral("1.0 soat"));
        // Codes with a label are shown in the interface language; others as they came.
        QCOMPARE(shownReportLabel(QStringLiteral("HOT_LEAD"), *m_fixture->tr), QStringLiteral("Sotib olishga tayyor"));
        QCOMPARE(shownReportLabel(QStringLiteral("online"), *m_fixture->tr), QStringLiteral("online"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(shownReportLabel(QStringLiteral("HOT_LEAD"), *m_fixture->tr), QStringLiteral("Ready to buy"));
        QCOMPARE(savedTimeHeadline(report, *m_fixture->tr), QStringLiteral("1.0 h"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(reportDateText(QDate(2025, 3, 5), QStringLiteral("Boshlanish")), QStringLiteral("05.03.2025"));
        QCOMPARE(reportDateText(std::nullopt, QStringLiteral("Tugash")), QStringLiteral("Tugash"));
    }

    void theReportShowsItsCardsAndSendsOnlyTheDatesSet() {
        open();
        QCOMPARE(m_fixture->server.requests().first().rawQuery, QByteArray("businessId=biz"));
        QCOMPARE(m_screen->findChildren<QWidget*>(QStringLiteral("reportMetric")).size(), 8);
        QCOMPARE(m_screen->findChild<QLabel*>(QStringLiteral("reportSavedHeadline"))->text(),
                 QStringLiteral("58 daqiqa"));
        QWidget* status = m_screen->findChild<QWidget*>(QStringLiteral("reportCard_byAiStatus"));
        QVERIFY(!status->findChild<QLabel*>(QStringLiteral("reportCardEmpty")));
        // A ring of one section per status, titled by its share, and a legend of labels and counts.
        auto* ring = status->findChild<toolkit::charts::RingChart*>(QStringLiteral("reportAiStatusRing"));
        QVERIFY(ring);
        QCOMPARE(ring->sizeHint().height(), 210);
        QCOMPARE(ring->separatorWidth(), 3.0);
        QCOMPARE(ring->sections().size(), qsizetype(2));
        QCOMPARE(ring->sections().at(0).value, 7.0);
        QCOMPARE(ring->sections().at(0).lines, QStringList{QStringLiteral("88%")});
        QCOMPARE(ring->sections().at(1).lines, QStringList{QStringLiteral("13%")});
        QStringList labels;
        QStringList values;
        for (QLabel* label : status->findChildren<QLabel*>(QStringLiteral("reportLegendLabel")))
            labels << label->text();
        for (QLabel* value : status->findChildren<QLabel*>(QStringLiteral("reportLegendValue")))
            values << value->text();
        QCOMPARE(labels, (QStringList{QStringLiteral("AI javob bergan"), QStringLiteral("AI javob bera olmagan")}));
        QCOMPARE(values, (QStringList{QStringLiteral("7"), QStringLiteral("1")}));
        QVERIFY(m_screen->findChild<QWidget*>(QStringLiteral("reportCard_topProducts"))
                    ->findChild<QLabel*>(QStringLiteral("reportCardEmpty")));
        // The lead score with one decimal; the saved time's two chips.
        QCOMPARE(m_screen->findChildren<QLabel*>(QStringLiteral("reportMetricValue")).last()->text(),
                 QStringLiteral("0.0"));
        QCOMPARE(m_screen->findChild<QLabel*>(QStringLiteral("reportSavedReplies"))->text(),
                 QStringLiteral("↩ 7 AI javob"));
        QCOMPARE(m_screen->findChild<QLabel*>(QStringLiteral("reportSavedMinutes"))->text(),
                 QStringLiteral("⏱ 58 daqiqa"));
        // Everything is drawn again in a new language.
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(m_screen->findChild<QLabel*>(QStringLiteral("socialReportTitle"))->text(),
                 QStringLiteral("Отчёты AI-чата"));
        status = m_screen->findChild<QWidget*>(QStringLiteral("reportCard_byAiStatus"));
        QCOMPARE(status->findChild<QLabel*>(QStringLiteral("reportCardTitle"))->text(),
                 QStringLiteral("Эффективность AI"));
        QCOMPARE(status->findChildren<QLabel*>(QStringLiteral("reportLegendLabel")).first()->text(),
                 QStringLiteral("Ответил AI"));
        QCOMPARE(m_screen->findChild<QLabel*>(QStringLiteral("reportSavedHeadline"))->text(), QStringLiteral("58 мин"));
        QCOMPARE(m_screen->findChild<QWidget*>(QStringLiteral("reportCard_topProducts"))
                     ->findChild<QLabel*>(QStringLiteral("reportCardEmpty"))
                     ->text(),
                 QStringLiteral("Нет данных"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        m_screen->setRange(std::nullopt, QDate(2026, 2, 1));
        QTRY_VERIFY(!m_screen->loading());
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("businessId=biz&to=2026-02-01"));
        m_screen->reset();
        QTRY_VERIFY(!m_screen->loading());
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("businessId=biz"));
    }

    // The hourly counts as a line: points evenly apart from the left axis room, the highest at
    // the top, their names unused; grid lines across only, and the line drawn in its colour.
    void hourlyActivityIsALine() {
        HourlyActivityChart chart({3, 12, 6});
        chart.resize(400, HourlyActivityChart::kHeight);
        const QList<QPointF> points = chart.points();
        QCOMPARE(points.size(), qsizetype(3));
        QCOMPARE(points[0].x(), double(HourlyActivityChart::kLeftRoom));
        QCOMPARE(points[1].x() - points[0].x(), points[2].x() - points[1].x());
        QVERIFY(points[1].y() < points[2].y() && points[2].y() < points[0].y());
        QVERIFY(points[0].y() < HourlyActivityChart::kHeight - HourlyActivityChart::kBottomRoom);
        QCOMPARE(chart.gridValues().first(), 0.0);
        QVERIFY(chart.gridValues().last() >= 12.0);
        const QImage picture = chart.grab().toImage();
        const QColor line = picture.pixelColor(((points[0] + points[1]) / 2).toPoint());
        QVERIFY2(line.blue() > 180 && line.green() < 120, qPrintable(line.name()));
        // Halfway between two positions, away from the line, the grid draws no vertical line.
        const int between = int((points[0].x() + points[1].x()) / 2);
        QCOMPARE(picture.pixelColor(between, 12), picture.pixelColor(between - 3, 12));
    }

    void aRefusedReportIsAFailure() {
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats/report"), FakeResponse::json(204, QByteArray()));
        open();
        QVERIFY(m_screen->findChild<QLabel*>(QStringLiteral("socialReportError"))->text().startsWith(u"Xatolik: "));
        QVERIFY(!m_screen->report());
    }

    // A report asked for a new range replaces the one still on its way: the older answer,
    // arriving last, is dropped.
    void theNewestRangeAnswersForTheScreen() {
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats/report"), [](const RecordedRequest& request) {
            if (request.rawQuery == QByteArray("businessId=biz"))
                return FakeResponse::json(200, QByteArray("{\"uniqueCustomers\":1}"))
                    .withDelay(std::chrono::milliseconds(600));
            return FakeResponse::json(200, QByteArray("{\"uniqueCustomers\":9}"));
        });
        m_screen = std::make_unique<SocialChatReportScreen>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz"));
        m_screen->show();
        QVERIFY(m_fixture->server.waitForRequests(1));
        m_screen->setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
        QTRY_VERIFY(m_screen->report().has_value());
        QCOMPARE(m_screen->report()->uniqueCustomers, 9);
        gLateAnswerTaken = false;
        gPreviousHandler = qInstallMessageHandler(noteLateAnswer);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(gPreviousHandler); });
        QTRY_VERIFY(gLateAnswerTaken);
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture->server.requestCount(), 2);
        QCOMPARE(m_screen->report()->uniqueCustomers, 9);
        QVERIFY(!m_screen->loading());
    }

private:
    void open() {
        m_screen = std::make_unique<SocialChatReportScreen>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz"));
        m_screen->resize(1000, 900);
        m_screen->show();
        QTRY_VERIFY(!m_screen->loading());
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<SocialChatReportScreen> m_screen;
};

KAVSAR_TEST_MAIN(TestSocialChatReport)
#include "test_social_chat_report.moc"
