#include "features/purchases/barcode_parser/barcode_parser_page.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "kit/style/error_and_retry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;
using namespace std::chrono_literals;

class TestBarcodeParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void startsWithAYearOfTheList_data();
    void startsWithAYearOfTheList();
    void showsTheJob_data();
    void showsTheJob();
    void theJobFollowsTheLanguage();
    void refusedAnswerIsNoJob_data();
    void refusedAnswerIsNoJob();
    void startedJobIsPolledUntilItEnds();
    void pollsNeverOverlap();

private:
    BarcodeParserPage& open(QDate today = QDate(2025, 6, 1)) {
        m_page = std::make_unique<BarcodeParserPage>(*m_fixture->client, *m_fixture->tr, today, 50ms);
        m_page->show();
        return *m_page;
    }
    int reads(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : m_fixture->server.requests())
            n += r.method == "GET" && r.path == path ? 1 : 0;
        return n;
    }
    QString text(const char* name) const { return m_page->findChild<QLabel*>(QLatin1String(name))->text(); }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<BarcodeParserPage> m_page;
};

void TestBarcodeParser::startsWithAYearOfTheList_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QByteArray>("jobs");
    QTest::addColumn<int>("year");

    QTest::newRow("after the last year") << QDate(2027, 1, 1) << QByteArray("[]") << 2026;
    QTest::newRow("before the first year") << QDate(2017, 12, 31) << QByteArray("[]") << 2018;
    QTest::newRow("the newest job's year")
        << QDate(2025, 6, 1) << QByteArray(R"([{"id":"j-2","status":"DONE","year":2021},{"id":"j-1","year":2019}])")
        << 2021;
}

void TestBarcodeParser::startsWithAYearOfTheList() {
    QFETCH(QDate, today);
    QFETCH(QByteArray, jobs);
    QFETCH(int, year);
    m_fixture->server.on("GET", QStringLiteral("/api/admin/barcode-parser/jobs"), FakeResponse::json(200, jobs));
    BarcodeParserPage& page = open(today);
    QTRY_COMPARE(reads(QStringLiteral("/api/admin/barcode-parser/jobs")), 1);
    QTRY_COMPARE(page.year(), year);
    QVERIFY(!page.polling());
}

void TestBarcodeParser::showsTheJob_data() {
    QTest::addColumn<QByteArray>("job");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<QString>("processed");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("status");

    QTest::newRow("queued, part done, no total")
        << QByteArray(R"({"id":"j-1","status":"QUEUED","progressPercent":37.5,"processedRecords":5})") << true
        << QStringLiteral("Parse qilindi: 5 / 0") << QStringLiteral("Progress: 37.50%") << 375
        << QStringLiteral("Holat: Navbatda");
    QTest::newRow("running")
        << QByteArray(R"({"id":"j-1","status":"RUNNING","progressPercent":80,"processedRecords":8,"totalRecords":10})")
        << false << QStringLiteral("Parse qilindi: 8 / 10") << QStringLiteral("Progress: 80.00%") << 800
        << QStringLiteral("Holat: Bajarilmoqda");
    // A state this client has no name for is shown as the server sent it, not hidden.
    QTest::newRow("unknown state") << QByteArray(R"({"id":"j-1","status":"PAUSED","progressPercent":10})") << true
                                   << QStringLiteral("Parse qilindi: 0 / 0") << QStringLiteral("Progress: 10.00%")
                                   << 100 << QStringLiteral("Holat: PAUSED");
}

void TestBarcodeParser::showsTheJob() {
    QFETCH(QByteArray, job);
    QFETCH(bool, startEnabled);
    QFETCH(QString, processed);
    QFETCH(QString, percent);
    QFETCH(int, bar);
    QFETCH(QString, status);
    m_fixture->server.on("GET", QStringLiteral("/api/admin/barcode-parser/jobs"),
                         FakeResponse::json(200, "[" + job + "]"));
    BarcodeParserPage& page = open();
    QTRY_VERIFY(page.job());
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("barcodeParserStart"))->isEnabled(), startEnabled);
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("barcodeParserRunning"))->isVisible(), !startEnabled);
    QCOMPARE(text("barcodeParserProcessed"), processed);
    QCOMPARE(text("barcodeParserPercent"), percent);
    QCOMPARE(page.findChild<QProgressBar*>(QStringLiteral("barcodeParserProgress"))->value(), bar);
    QCOMPARE(text("barcodeParserCounts"), QStringLiteral("Yangi: 0   Takroriy: 0   Xatolik: 0"));
    QCOMPARE(text("barcodeParserStatus"), status);
}

// Switched with a job shown: its state, counts and progress read in the new language at once.
void TestBarcodeParser::theJobFollowsTheLanguage() {
    // The language is saved with the preferences every test shares.
    const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
    m_fixture->server.on(
        "GET", QStringLiteral("/api/admin/barcode-parser/jobs"),
        FakeResponse::json(
            200,
            QByteArray(
                R"([{"id":"j-1","status":"FAILED","progressPercent":25,"processedRecords":4,"totalRecords":16,"insertedRecords":2,"duplicateRecords":1,"failedRecords":1}])")));
    BarcodeParserPage& page = open();
    QTRY_VERIFY(page.job());
    QCOMPARE(text("barcodeParserCounts"), QStringLiteral("Yangi: 2   Takroriy: 1   Xatolik: 1"));
    QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
    QCOMPARE(text("barcodeParserStatus"), QStringLiteral("Status: Failed"));
    QCOMPARE(text("barcodeParserProcessed"), QStringLiteral("Parsed: 4 / 16"));
    QCOMPARE(text("barcodeParserCounts"), QStringLiteral("New: 2   Duplicates: 1   Failed: 1"));
    QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
    QCOMPARE(text("barcodeParserCounts"), QStringLiteral("Новые: 2   Повторные: 1   Ошибки: 1"));
    QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("barcodeParserStart"))->text(), QStringLiteral("Разобрать"));
}

void TestBarcodeParser::refusedAnswerIsNoJob_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::newRow("refused with a job's body") << FakeResponse::json(403, QByteArray(R"({"id":"x","status":"RUNNING"})"));
    QTest::newRow("server fault with a job's body")
        << FakeResponse::json(500, QByteArray(R"({"id":"x","status":"RUNNING"})"));
    QTest::newRow("proxy page with 200") << FakeResponse::text(200, QByteArray("<html>Bad Gateway</html>"), "text/html");
}

// A first read that failed leaves the page without a job and says so, with a retry that reads again.
void TestBarcodeParser::refusedAnswerIsNoJob() {
    QFETCH(FakeResponse, answer);
    m_fixture->server.on("GET", QStringLiteral("/api/admin/barcode-parser/jobs"), answer);
    BarcodeParserPage& page = open();
    QTRY_VERIFY(page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
    QVERIFY(page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))->isVisible());
    QVERIFY(!page.job());
    QVERIFY(page.findChild<QPushButton*>(QStringLiteral("barcodeParserStart"))->isEnabled());

    m_fixture->server.on("GET", QStringLiteral("/api/admin/barcode-parser/jobs"),
                         FakeResponse::json(200, QByteArray(R"([{"id":"j-1","status":"COMPLETED"}])")));
    page.findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
    QTRY_VERIFY(page.job());
    QCOMPARE(reads(QStringLiteral("/api/admin/barcode-parser/jobs")), 2);
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("loadFailure")));
}

void TestBarcodeParser::startedJobIsPolledUntilItEnds() {
    m_fixture->server.on("GET", QStringLiteral("/api/admin/barcode-parser/jobs"),
                         FakeResponse::json(200, QByteArray("[]")));
    m_fixture->server.on("POST", QStringLiteral("/api/admin/barcode-parser/jobs"),
                         FakeResponse::json(200, QByteArray(R"({"id":"j-7","status":"QUEUED"})")));
    int served = 0;
    m_fixture->server.on(
        "GET", QStringLiteral("/api/admin/barcode-parser/jobs/j-7"), [&served](const RecordedRequest&) {
            ++served;
            const QByteArray status = served < 3 ? "RUNNING" : "COMPLETED";
            return FakeResponse::json(200, R"({"id":"j-7","status":")" + status + R"(","progressPercent":50})");
        });
    BarcodeParserPage& page = open();
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("barcodeParserStart")), Qt::LeftButton);
    QTRY_VERIFY(page.polling());
    QTRY_COMPARE(text("barcodeParserStatus"), QStringLiteral("Holat: Yakunlandi"));
    QVERIFY(!page.polling());
    QTest::qWait(200);
    QCOMPARE(served, 3);
    const QList<RecordedRequest> all = m_fixture->server.requests();
    const auto sent = std::find_if(all.begin(), all.end(), [](const RecordedRequest& r) { return r.method == "POST"; });
    QVERIFY(sent != all.end());
    QCOMPARE(sent->body, QByteArray(R"({"year":2025})"));
    QVERIFY(page.findChild<QPushButton*>(QStringLiteral("barcodeParserStart"))->isEnabled());
}

void TestBarcodeParser::pollsNeverOverlap() {
    m_fixture->server.on("GET", QStringLiteral("/api/admin/barcode-parser/jobs"),
                         FakeResponse::json(200, QByteArray("[]")));
    m_fixture->server.on("POST", QStringLiteral("/api/admin/barcode-parser/jobs"),
                         FakeResponse::json(200, QByteArray(R"({"id":"j-8"})")));
    int served = 0;
    m_fixture->server.on(
        "GET", QStringLiteral("/api/admin/barcode-parser/jobs/j-8"), [&served](const RecordedRequest&) {
            ++served;
            FakeResponse running = FakeResponse::json(200, QByteArray(R"({"id":"j-8","status":"RUNNING"})"));
            // The first poll's answer is slow: ten ticks pass while it is out.
            if (served == 2)
                running.withDelay(700ms);
            return running;
        });
    BarcodeParserPage& page = open();
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("barcodeParserStart")), Qt::LeftButton);
    QTRY_COMPARE(served, 2);
    QTest::qWait(500);
    QCOMPARE(served, 2);
    QTRY_VERIFY_WITH_TIMEOUT(served > 2, 2000);
}

KAVSAR_TEST_MAIN(TestBarcodeParser)
#include "test_barcode_parser.moc"
