#include "balance_fixture.h"

#include "features/balance_report/service/total_report_balance_service.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::balance_report;
using namespace kavsar::testing;

namespace {

const QString kPreviewRoute = QStringLiteral("/api/total-report-balance/preview/biz-1");
const QString kHistoryRoute = QStringLiteral("/api/total-report-balance/get-by-business/biz-1");
const QString kBalancesRoute = QStringLiteral("/api/balance/get-balance/biz-1");

QByteArray snapshotText(const QString& id) {
    return toolkit::json::toBytes(balanceSnapshotJson(id, QStringLiteral("2026-03-05T10:00:00"), 1000, 200));
}

// The failure text of a task, or a note that it did not fail.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(no failure)");
}

}  // namespace

class TestBalanceService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<BalanceFixture>();
        m_service = std::make_unique<TotalReportBalanceService>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void requestsAsSent() {
        FakeHttpServer& server = m_fixture->server();
        server.route("*", Match::Prefix, QStringLiteral("/api/"),
                     FakeResponse::json(200, balanceAnswer(boost::json::array{})));
        server.on("GET", kPreviewRoute, FakeResponse::json(200, snapshotText(QString())));
        server.on("POST", QStringLiteral("/api/total-report-balance/save/biz-1"),
                  FakeResponse::json(200, snapshotText(QStringLiteral("s-1"))));
        server.on("GET", QStringLiteral("/api/total-report-balance/get-by-id/s%2F1"),
                  FakeResponse::json(200, snapshotText(QStringLiteral("s/1"))));
        runTask(m_service->preview(QStringLiteral("biz-1")));
        runTask(m_service->save(QStringLiteral("biz-1")));
        runTask(m_service->getByBusiness(QStringLiteral("biz-1")));
        runTask(m_service->getById(QStringLiteral("s/1")));
        runTask(m_service->getBalances(QStringLiteral("biz-1")));
        const QList<RecordedRequest> sent = server.requests();
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent[0].requestLine, QByteArray("GET /api/total-report-balance/preview/biz-1 HTTP/1.1"));
        QCOMPARE(sent[1].requestLine, QByteArray("POST /api/total-report-balance/save/biz-1 HTTP/1.1"));
        QVERIFY(sent[1].body.isEmpty());
        QCOMPARE(sent[2].target, QByteArray("/api/total-report-balance/get-by-business/biz-1?page=0&size=10"));
        // An id is data: it stays inside its one segment.
        QCOMPARE(sent[3].rawPath, QByteArray("/api/total-report-balance/get-by-id/s%2F1"));
        QCOMPARE(sent[4].target, QByteArray("/api/balance/get-balance/biz-1"));
        for (const RecordedRequest& request : sent)
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void dotSegmentRefused() {
        QVERIFY(failureOf(m_service->getById(QStringLiteral(".."))) != QStringLiteral("(no failure)"));
        QCOMPARE(m_fixture->server().requestCount(), 0);
    }

    void snapshotAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");
        const QByteArray bare = snapshotText(QStringLiteral("bare"));
        QTest::newRow("under object") << balanceAnswer(toolkit::json::parse(snapshotText(QStringLiteral("s-1"))))
                                      << "s-1";
        QTest::newRow("a bare snapshot") << bare << "bare";
        QTest::newRow("under object, then data")
            << balanceAnswer(boost::json::object{{"data", toolkit::json::parse(snapshotText(QStringLiteral("inner")))}})
            << "inner";
        QTest::newRow("object null, the answer itself")
            << toolkit::json::toBytes(boost::json::object{{"object", nullptr}, {"id", "top"}}) << "top";
        QTest::newRow("success as text passes")
            << toolkit::json::toBytes(boost::json::object{{"success", "false"}, {"object", {{"id", "t"}}}}) << "t";
    }

    void snapshotAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        m_fixture->server().on("GET", kPreviewRoute, FakeResponse::json(200, body));
        const TotalReportBalanceDto dto = runTask(m_service->preview(QStringLiteral("biz-1")));
        QCOMPARE(dto.id.value_or(QString()), id);
    }

    void refusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("success false with a message")
            << 200 << QByteArray("{\"success\":false,\"message\":\"Biznes topilmadi\"}")
            << "Exception: Biznes topilmadi";
        QTest::newRow("success false without one")
            << 200 << QByteArray("{\"success\":false}") << "Exception: So‘rov bajarilmadi";
        QTest::newRow("404 with a message")
            << 404 << QByteArray("{\"message\":\"Topilmadi\"}") << "Exception: Topilmadi";
        QTest::newRow("404 with an empty body")
            << 404 << QByteArray() << "Exception: Balans hisobotini olishda xatolik: 404";
        QTest::newRow("a list under object")
            << 200 << balanceAnswer(boost::json::array{boost::json::object{{"id", "x"}}})
            << "Exception: Balans hisoboti maʼlumotlari topilmadi";
        QTest::newRow("a bare list") << 200 << QByteArray("[]") << "Exception: Balans hisoboti maʼlumotlari topilmadi";
    }

    void refusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_fixture->server().on("GET", kPreviewRoute,
                               body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        QCOMPARE(failureOf(m_service->preview(QStringLiteral("biz-1"))), text);
    }

    // From 500 the client's own failure comes through, not one of the service's texts.
    void serverFailurePassesThrough() {
        m_fixture->server().on("GET", kPreviewRoute, FakeResponse::json(500, QByteArray("{\"message\":\"boom\"}")));
        try {
            runTask(m_service->preview(QStringLiteral("biz-1")));
            QFAIL("a 500 was taken for a snapshot");
        } catch (const NetworkExceptions& failure) {
            QCOMPARE(failure.statusCode(), std::optional<int>(500));
            QCOMPARE(failure.serverMessage(), std::optional<QString>(QStringLiteral("boom")));
        }
    }

    void historyShapes_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        const boost::json::value a = toolkit::json::parse(snapshotText(QStringLiteral("a")));
        const boost::json::value b = toolkit::json::parse(snapshotText(QStringLiteral("b")));
        QTest::newRow("object a list, non-objects dropped")
            << balanceAnswer(boost::json::array{a, 5, b}) << QStringList{"a", "b"};
        QTest::newRow("content under object")
            << balanceAnswer(boost::json::object{{"content", boost::json::array{b, a}}}) << QStringList{"b", "a"};
        QTest::newRow("reports before content")
            << balanceAnswer(
                   boost::json::object{{"content", boost::json::array{a}}, {"reports", boost::json::array{b}}})
            << QStringList{"b"};
        QTest::newRow("rows at the top") << toolkit::json::toBytes(boost::json::object{{"rows", boost::json::array{a}}})
                                         << QStringList{"a"};
        QTest::newRow("one snapshot") << balanceAnswer(a) << QStringList{"a"};
        QTest::newRow("one snapshot by business id")
            << balanceAnswer(boost::json::object{{"businessId", "biz-1"}}) << QStringList{""};
        QTest::newRow("no list keys") << balanceAnswer(boost::json::object{{"total", 3}}) << QStringList{};
        QTest::newRow("a bare list") << toolkit::json::toBytes(boost::json::array{a}) << QStringList{};
    }

    void historyShapes() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        m_fixture->server().on("GET", kHistoryRoute, FakeResponse::json(200, body));
        const QList<TotalReportBalanceDto> snapshots = runTask(m_service->getByBusiness(QStringLiteral("biz-1")));
        QStringList read;
        for (const TotalReportBalanceDto& snapshot : snapshots)
            read.append(snapshot.id.value_or(QString()));
        QCOMPARE(read, ids);
    }

    void historyRefused() {
        m_fixture->server().on("GET", kHistoryRoute,
                               FakeResponse::json(403, QByteArray("{\"message\":\"Ruxsat yo‘q\"}")));
        QCOMPARE(failureOf(m_service->getByBusiness(QStringLiteral("biz-1"))),
                 QStringLiteral("Exception: Ruxsat yo‘q"));
    }

    void balanceRows_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        const boost::json::object row{{"payMethodName", "Naqd"}, {"currency", "SOM"}, {"balanceSumma", 150000.0}};
        QTest::newRow("object a list") << balanceAnswer(boost::json::array{row, "x", row}) << 2;
        QTest::newRow("data is not read") << balanceAnswer(boost::json::object{{"data", boost::json::array{row}}}) << 0;
        QTest::newRow("no object") << QByteArray("{\"success\":true}") << 0;
        QTest::newRow("a bare list") << toolkit::json::toBytes(boost::json::array{row}) << 0;
    }

    void balanceRows() {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        m_fixture->server().on("GET", kBalancesRoute, FakeResponse::json(200, body));
        const BalanceRows read = runTask(m_service->getBalances(QStringLiteral("biz-1")));
        QCOMPARE(qsizetype(read.size()), qsizetype(rows));
        if (rows > 0)
            QCOMPARE(rowText(read.front(), "payMethodName"), std::optional(QStringLiteral("Naqd")));
    }

private:
    std::unique_ptr<BalanceFixture> m_fixture;
    std::unique_ptr<TotalReportBalanceService> m_service;
};

KAVSAR_TEST_MAIN(TestBalanceService)
#include "test_balance_service.moc"
