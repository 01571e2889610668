#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "features/reports/planning/widgets/plan_progress_cards.h"
#include "kit/style/shown_units.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kMonthsPath = QStringLiteral("/api/planning/available-months/biz-1");
const QString kDetailsPath = QStringLiteral("/api/planning/branch-and-sales-details/biz-1");
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0));

QByteArray detailsAnswer(const QByteArray& object) {
    return "{\"success\":true,\"object\":" + object + "}";
}

const QByteArray kPlan = R"({"createdAt":[2025,3,1,9,30],"deadlineTime":[2026,3,1],"planningSalesSum":1000000,)"
                         R"("salesSumFakt":400000,"planningAverageCheck":50000,"planningSalesCount":20,)"
                         R"("salesCountFakt":8,"planningCustomerCount":300,"customerCountFakt":120,)"
                         R"("planningProfitSum":250000.5,"profitSumFakt":100000})";

}  // namespace

class TestPlanFactPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn(QStringLiteral("tok-plan"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
    }
    void cleanup() {
        m_page.reset();
        m_formats.reset();
        m_fixture.reset();
    }

    void plansDatesAreReadFromTheirParts_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a day") << QByteArray("[2025,3,7]") << QStringLiteral("2025-03-07");
        QTest::newRow("with a time") << QByteArray("[2025,3,7,14,30,0]") << QStringLiteral("2025-03-07");
        QTest::newRow("too short") << QByteArray("[2025,3]") << QStringLiteral("Noma'lum");
        QTest::newRow("a text date") << QByteArray("\"2025-03-07\"") << QStringLiteral("Noma'lum");
        QTest::newRow("a part as text") << QByteArray("[2025,\"3\",7]") << QStringLiteral("Noma'lum");
    }
    void plansDatesAreReadFromTheirParts() {
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        const boost::json::value parsed = toolkit::json::parse(value);
        QCOMPARE(formatSana::formatDeadlineDate(&parsed), shown);
    }

    void daysLeftAreWholeDaysTowardZero() {
        QCOMPARE(formatSana::calculateDaysLeft(kNow.addSecs(qint64(2.5 * 86400)), kNow), 2);
        QCOMPARE(formatSana::calculateDaysLeft(kNow.addSecs(qint64(-0.9 * 86400)), kNow), 0);
        QCOMPARE(formatSana::calculateDaysLeft(kNow.addSecs(qint64(-1.5 * 86400)), kNow), -1);
    }

    void theProgressPiesShowWhatIsLeft() {
        PlanningChartCard over(QStringLiteral("100"), QStringLiteral("120"), 100, 10, 5, *m_fixture->tr);
        QCOMPARE(over.sections(1).size(), 2);
        QCOMPARE(over.sections(1)[0].value, 20.0);
        QCOMPARE(over.sections(1)[1].value, 80.0);
        QCOMPARE(over.sections(1)[0].badge, QStringLiteral("20 ta"));

        PlanningChartCard empty(QStringLiteral("0"), QStringLiteral("0"), 0, 0, 0, *m_fixture->tr);
        QCOMPARE(empty.sections(0).size(), 2);
        QCOMPARE(empty.sections(0)[0].value, 0.01);
        QCOMPARE(empty.sections(0)[1].value, 100.0);
        QCOMPARE(empty.sections(0)[0].badge, QStringLiteral("0.0%"));
        QCOMPARE(empty.sections(1).size(), 1);
        QCOMPARE(empty.sections(1)[0].badge, QStringLiteral("0 ta"));
        QCOMPARE(empty.sections(2).size(), 1);
        QCOMPARE(empty.sections(2)[0].badge, QStringLiteral("0 qolgan"));

        PlanningChartCard late(QStringLiteral("10"), QStringLiteral("4"), 40, -3, 368, *m_fixture->tr);
        QCOMPARE(late.sections(2)[0].badge, QStringLiteral("-3 qolgan"));
        QCOMPARE(late.sections(2)[0].value, 0.01);
        m_fixture->tr->setLanguage(QStringLiteral("en"));
        QCOMPARE(late.sections(2)[0].badge, QStringLiteral("-3 days"));
    }

    // Under the caption "days left" the badge counts days in the language's plural form.
    void theDaysBadgeCountsDaysInTheirForm_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<QString>("badge");
        QTest::newRow("uz") << "uz" << 5 << "5 qolgan";
        QTest::newRow("ru one") << "ru" << 21 << "21 день";
        QTest::newRow("ru few") << "ru" << 3 << "3 дня";
        QTest::newRow("ru teen") << "ru" << 12 << "12 дней";
        QTest::newRow("ru none") << "ru" << 0 << "0 дней";
        QTest::newRow("en one") << "en" << 1 << "1 day";
        QTest::newRow("en many") << "en" << 0 << "0 days";
    }
    void theDaysBadgeCountsDaysInTheirForm() {
        QFETCH(QString, language);
        QFETCH(int, daysLeft);
        QFETCH(QString, badge);
        PlanningChartCard card(QStringLiteral("10"), QStringLiteral("4"), 40, daysLeft, 10, *m_fixture->tr);
        m_fixture->tr->setLanguage(language);
        QCOMPARE(card.sections(2)[0].badge, badge);
    }

    void aFigureCardGradesTheFactAgainstThePlan_data() {
        QTest::addColumn<QString>("planned");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QColor>("color");
        const QColor green = singleDataStatusColor(1);
        QTest::newRow("no plan, something done")
            << QStringLiteral("Noma'lum") << QStringLiteral("5") << QStringLiteral("100%") << green;
        QTest::newRow("beyond the plan") << QStringLiteral("200") << QStringLiteral("500") << QStringLiteral("250%")
                                         << green;
        QTest::newRow("far beyond") << QStringLiteral("200") << QStringLiteral("25000") << QStringLiteral("999%")
                                    << green;
        QTest::newRow("nothing done") << QStringLiteral("10") << QStringLiteral("0") << QStringLiteral("0%")
                                      << singleDataStatusColor(0);
        // No plan and nothing done is no failure.
        QTest::newRow("no plan, nothing done")
            << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("—") << QColor::fromRgba(0xFF9E9E9E);
        QTest::newRow("a quarter") << QStringLiteral("100") << QStringLiteral("25") << QStringLiteral("25%")
                                   << QColor::fromRgba(0xFFFFAB40);
        QTest::newRow("a half") << QStringLiteral("100") << QStringLiteral("50") << QStringLiteral("50%")
                                << QColor::fromRgba(0xFFFF5722);
        QTest::newRow("three quarters") << QStringLiteral("100") << QStringLiteral("75") << QStringLiteral("75%")
                                        << QColor::fromRgba(0xFF2196F3);
    }
    void aFigureCardGradesTheFactAgainstThePlan() {
        QFETCH(QString, planned);
        QFETCH(QString, actual);
        QFETCH(QString, centre);
        QFETCH(QColor, color);
        SingleDataCard card(QStringLiteral("Mijozlar Soni"), planned, actual, *m_formats, *m_fixture->tr);
        QCOMPARE(card.centreText(), centre);
        QCOMPARE(card.statusColor(), color);
    }

    void localizedFiguresAreReadWithTheirSeparators() {
        QCOMPARE(SingleDataCard::parseLocalized(QStringLiteral("12 500.5"), QStringLiteral("."), QStringLiteral(" ")),
                 12500.5);
        QCOMPARE(SingleDataCard::parseLocalized(QStringLiteral("12.500,5"), QStringLiteral(","), QStringLiteral(".")),
                 12500.5);
        QCOMPARE(SingleDataCard::parseLocalized(QStringLiteral("Noma'lum"), QStringLiteral("."), QStringLiteral(" ")),
                 0.0);
    }

    void aFractionalFigureKeepsItsPointUnderEveryFormat() {
        // 250000.5 reaches the card written with the format's own decimal separator.
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        serve(detailsAnswer(kPlan), "{\"success\":true,\"object\":[]}");
        BranchAndSalesDetailsPage& page = open();
        QTRY_VERIFY(page.hasDetails() && !page.loading());
        const QList<SingleDataCard*> cards = page.findChildren<SingleDataCard*>();
        QCOMPARE(cards.size(), 5);
        QCOMPARE(cards.last()->ratio(), 100000 / 250000.5);
        // The profit is a sum of money and says so; the counts above it carry no unit.
        const QString som = u' ' + ShownUnits::som(*m_fixture->tr);
        for (const SingleDataCard* card : cards) {
            for (const char* line : {"singleDataPlan", "singleDataFact"})
                QCOMPARE(card->findChild<QLabel*>(QString::fromLatin1(line))->text().endsWith(som),
                         card == cards.last());
        }
    }

    void theWholePlanIsAskedFirstThenAMonthOrADay() {
        serve(detailsAnswer(kPlan), R"({"success":true,"object":["all","2025-03"]})");
        BranchAndSalesDetailsPage& page = open();
        QTRY_VERIFY(page.hasDetails() && !page.loading());
        QCOMPARE(page.months(), (QStringList{QStringLiteral("all"), QStringLiteral("2025-03")}));
        const RecordedRequest first = lastDetailsRequest();
        QVERIFY(first.rawQuery.isEmpty());
        QCOMPARE(first.header("Authorization"), QByteArray("Bearer tok-plan"));
        QVERIFY(page.findChild<SalesComparisonCard*>());
        QVERIFY(page.findChild<PlanningChartCard*>());
        QVERIFY(page.findChild<DateInfoCard*>());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("dateInfoStartText"))->text(),
                 QStringLiteral("Boshlash: 2025-03-01"));

        auto* months = page.findChild<QComboBox*>(QStringLiteral("planFactMonth"));
        QCOMPARE(months->itemText(0), QStringLiteral("Hammasi"));
        page.chooseMonth(QStringLiteral("all"));
        QTRY_VERIFY(!page.loading());
        QVERIFY(lastDetailsRequest().rawQuery.isEmpty());

        page.chooseMonth(QStringLiteral("2025-03"));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(lastDetailsRequest().queryValue(QStringLiteral("month")), QStringLiteral("2025-03"));
        QCOMPARE(months->currentText(), QStringLiteral("2025-03"));

        auto* day = page.findChild<QPushButton*>(QStringLiteral("planFactDay"));
        QCOMPARE(day->text(), QStringLiteral("Kun tanlang"));
        page.chooseDay(QDate(2025, 3, 7));
        QTRY_VERIFY(!page.loading());
        const RecordedRequest byDay = lastDetailsRequest();
        QCOMPARE(byDay.queryValue(QStringLiteral("startDate")), QStringLiteral("2025-03-07"));
        QCOMPARE(byDay.queryValue(QStringLiteral("endDate")), QStringLiteral("2025-03-07"));
        QVERIFY(byDay.queryValue(QStringLiteral("month")).isEmpty());
        QCOMPARE(day->text(), QStringLiteral("2025-03-07"));
        QCOMPARE(months->currentIndex(), -1);
        // The same day again asks nothing.
        const qsizetype asked = m_fixture->server.requestCount();
        page.chooseDay(QDate(2025, 3, 7));
        QCOMPARE(m_fixture->server.requestCount(), asked);

        page.chooseMonth(QStringLiteral("2025-03"));
        QCOMPARE(day->text(), QStringLiteral("Kun tanlang"));
    }

    void theAnswerToTheLatestChoiceIsKept() {
        serve(detailsAnswer(kPlan), R"({"success":true,"object":["2025-03","2025-04"]})");
        m_fixture->server.on("GET", kDetailsPath, [](const RecordedRequest& request) {
            const QString month = request.queryValue(QStringLiteral("month"));
            if (month == QStringLiteral("2025-03"))
                return FakeResponse::json(200, detailsAnswer(R"({"planningSalesCount":30,"salesCountFakt":3})"))
                    .withDelay(std::chrono::milliseconds(300));
            return FakeResponse::json(200, detailsAnswer(R"({"planningSalesCount":40,"salesCountFakt":4})"));
        });
        BranchAndSalesDetailsPage& page = open();
        QTRY_VERIFY(page.hasDetails() && !page.loading());
        page.chooseMonth(QStringLiteral("2025-03"));
        page.chooseMonth(QStringLiteral("2025-04"));
        QTRY_VERIFY(!page.loading());
        QTest::qWait(400);
        QCOMPARE(page.findChild<SalesGaugeChartCard*>()->plannedCount(), 40);
    }

    void failuresAreShownAndKeepWhatWasThere_data() {
        QTest::addColumn<QByteArray>("monthsBody");
        QTest::addColumn<QByteArray>("laterDetails");
        QTest::addColumn<int>("laterStatus");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("noMonthsShown");
        // A failure is told by the server's words or its status, never the client's own text,
        // the body or the status line's phrase.
        QTest::newRow("months refused, details fail") << QByteArray(R"({"success":false})") << QByteArray("{}") << 500
                                                      << QStringLiteral("Xatolik yuz berdi: 500") << true;
        QTest::newRow("details fail with a stack trace")
            << QByteArray(R"({"success":false})")
            << QByteArray(R"j({"error":"Internal","trace":"java.lang.NullPointerException\n\tat x(X.java:1)"})j") << 500
            << QStringLiteral("Xatolik yuz berdi: 500") << true;
        QTest::newRow("details fail in the server's words")
            << QByteArray(R"({"success":false})") << QByteArray(R"({"message":"Reja topilmadi"})") << 503
            << QStringLiteral("Xatolik yuz berdi: Reja topilmadi") << true;
        QTest::newRow("details not successful")
            << QByteArray(R"({"success":true,"object":[]})") << QByteArray(R"({"success":false})") << 200
            << QStringLiteral("Ma'lumotlarni olishda xatolik: 200") << true;
        // A proxy's page sent with 200 is no answer, and its status tells nothing.
        QTest::newRow("details answered with a proxy's page")
            << QByteArray(R"({"success":false})") << QByteArray("<html><body>502 Bad Gateway</body></html>") << 200
            << QStringLiteral("Xatolik yuz berdi: Server bilan aloqa yo‘q") << true;
    }
    void failuresAreShownAndKeepWhatWasThere() {
        QFETCH(QByteArray, monthsBody);
        QFETCH(QByteArray, laterDetails);
        QFETCH(int, laterStatus);
        QFETCH(QString, error);
        QFETCH(bool, noMonthsShown);
        serve(detailsAnswer(kPlan), monthsBody);
        BranchAndSalesDetailsPage& page = open();
        QTRY_VERIFY(page.hasDetails() && !page.loading());
        if (monthsBody.contains("false"))
            QCOMPARE(page.errorText(), QStringLiteral("Oylar ro‘yxatini olishda xatolik: 200"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("planFactNoMonths"))->isVisible(), noMonthsShown);
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(laterStatus, laterDetails));
        page.chooseDay(QDate(2025, 3, 7));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), error);
        QVERIFY(page.hasDetails());
        QVERIFY(page.findChild<SalesComparisonCard*>());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("planFactError"))->isVisible());
    }

    void aNullPlanShowsThatThereIsNothing() {
        serve(detailsAnswer("null"), R"({"success":true,"object":[]})");
        BranchAndSalesDetailsPage& page = open();
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.hasDetails());
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("planFactNothing")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("planFactNothing"))->text(),
                 QStringLiteral("Hech qanday ma'lumot topilmadi."));
    }

    void withoutATokenNothingIsAsked() {
        m_fixture->signOut();
        BranchAndSalesDetailsPage& page = open();
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), QStringLiteral("Biznes ID yoki token topilmadi"));
        QTest::qWait(30);
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

private:
    void serve(const QByteArray& details, const QByteArray& months) {
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(200, details));
        m_fixture->server.on("GET", kMonthsPath, FakeResponse::json(200, months));
    }
    BranchAndSalesDetailsPage& open() {
        m_page = std::make_unique<BranchAndSalesDetailsPage>(*m_fixture->client, *m_fixture->tr, *m_formats,
                                                             [] { return kNow; });
        m_page->resize(900, 800);
        m_page->show();
        return *m_page;
    }
    RecordedRequest lastDetailsRequest() const {
        RecordedRequest last;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path == kDetailsPath)
                last = request;
        }
        return last;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<BranchAndSalesDetailsPage> m_page;
};

KAVSAR_TEST_MAIN(TestPlanFactPage)
#include "test_plan_fact_page.moc"
