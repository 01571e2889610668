#include "statistics_test_types.h"
#include "support/http/client_fixture.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"

#include "features/statistics/models/statistics_records.h"
#include "features/statistics/service/statistics_services.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

#include <functional>
#include <optional>

using namespace kavsar;
using namespace kavsar::statistics;
using namespace kavsar::testing;

namespace {

const char* const kRecordsPoint =
    "{\"label\":\"2025-03-07\",\"tradeCount\":4,\"totalSum\":1500,\"averageCheck\":375.5}";

QByteArray recordsSales(const QByteArray& current, const QByteArray& extra = {}) {
    return "{\"currentPeriod\":" + current + ",\"previousPeriod\":[]" + extra + "}";
}

QByteArray recordsProfit(const QByteArray& changePercent, const QByteArray& day = {}) {
    return "{\"totalProfitCurrent\":100.0,\"totalProfitPrevious\":80.5,\"totalExpenseCurrent\":40.0,"
           "\"totalExpensePrevious\":1e2,\"netProfitCurrent\":60.0,\"netProfitPrevious\":-19.5,"
           "\"changePercent\":" +
           changePercent + ",\"currentPeriod\":[" + day + "],\"previousPeriod\":[]}";
}

boost::json::object recordsSalesBody() {
    return boost::json::object{
        {"currentPeriod", boost::json::array{}}, {"previousPeriod", boost::json::array{}}, {"totalSumCurr", 10.0}};
}

}  // namespace

class TestStatisticsRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("u-1"), {});
    }
    void cleanup() { m_fixture.reset(); }

    // Which answers read and which fail the whole read: required lists and points, counts
    // written as integers, the profit report's totals written as reals.
    void salesReportReads_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("totalSum");
        QTest::addColumn<qint64>("tradeCountCurr");
        QTest::addColumn<double>("percentChangeSum");
        QTest::newRow("a point and figures")
            << recordsSales(QByteArray("[") + kRecordsPoint + "]", ",\"tradeCountCurr\":12.7,\"percentChangeSum\":-3.5")
            << true << 1500.0 << qint64(12) << -3.5;
        QTest::newRow("null and missing figures read as 0")
            << recordsSales("[]", ",\"percentChangeSum\":null") << true << 0.0 << qint64(0) << 0.0;
        QTest::newRow("current period missing")
            << QByteArray("{\"previousPeriod\":[]}") << false << 0.0 << qint64(0) << 0.0;
        QTest::newRow("current period null")
            << QByteArray("{\"currentPeriod\":null,\"previousPeriod\":[]}") << false << 0.0 << qint64(0) << 0.0;
        QTest::newRow("previous period missing")
            << QByteArray("{\"currentPeriod\":[]}") << false << 0.0 << qint64(0) << 0.0;
        QTest::newRow("count written as a real")
            << recordsSales("[{\"label\":\"x\",\"tradeCount\":3.0,\"totalSum\":1,\"averageCheck\":1}]") << false << 0.0
            << qint64(0) << 0.0;
        QTest::newRow("point without its average")
            << recordsSales("[{\"label\":\"x\",\"tradeCount\":3,\"totalSum\":1}]") << false << 0.0 << qint64(0) << 0.0;
        QTest::newRow("figure given as text")
            << recordsSales("[]", ",\"totalSumCurr\":\"12\"") << false << 0.0 << qint64(0) << 0.0;
        QTest::newRow("a point that is no object") << recordsSales("[7]") << false << 0.0 << qint64(0) << 0.0;
    }
    void salesReportReads() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        const boost::json::value value = toolkit::json::parse(body);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, SalesComparisonDto::fromJson(value));
            return;
        }
        const SalesComparisonDto report = SalesComparisonDto::fromJson(value);
        QFETCH(double, totalSum);
        QFETCH(qint64, tradeCountCurr);
        QFETCH(double, percentChangeSum);
        QCOMPARE(report.tradeCountCurr, tradeCountCurr);
        QCOMPARE(report.percentChangeSum, percentChangeSum);
        QCOMPARE(report.previousPeriod.size(), 0);
        if (!report.currentPeriod.isEmpty()) {
            QCOMPARE(report.currentPeriod[0].label, QStringLiteral("2025-03-07"));
            QCOMPARE(report.currentPeriod[0].tradeCount, qint64(4));
            QCOMPARE(report.currentPeriod[0].totalSum, totalSum);
            QCOMPARE(report.currentPeriod[0].averageCheck, 375.5);
        }
    }

    void outlayReportReads_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        QTest::newRow("amount missing reads as 0")
            << QByteArray(
                   "{\"totalCurrent\":5,\"currentByCategory\":[{\"categoryName\":\"Ijara\"}],"
                   "\"previousByCategory\":[{\"categoryName\":\"Soliq\",\"totalSumUzs\":7.5}]}")
            << true;
        QTest::newRow("category without its name")
            << QByteArray("{\"currentByCategory\":[{\"totalSumUzs\":1}],\"previousByCategory\":[]}") << false;
        QTest::newRow("previous categories missing") << QByteArray("{\"currentByCategory\":[]}") << false;
    }
    void outlayReportReads() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        const boost::json::value value = toolkit::json::parse(body);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, OutlayComparisonDto::fromJson(value));
            return;
        }
        const OutlayComparisonDto report = OutlayComparisonDto::fromJson(value);
        QCOMPARE(report.totalCurrent, 5.0);
        QCOMPARE(report.currentByCategory, (QList<OutlayCategoryReportDto>{{QStringLiteral("Ijara"), 0.0}}));
        QCOMPARE(report.previousByCategory, (QList<OutlayCategoryReportDto>{{QStringLiteral("Soliq"), 7.5}}));
    }

    void profitReportReads_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        const QByteArray day =
            "{\"date\":[2025,3,1,10,30],\"totalProfit\":1.5,\"totalExpense\":2.0,\"netProfit\":-0.5}";
        QTest::newRow("reals throughout") << recordsProfit("12.5", day) << true;
        QTest::newRow("change written as an integer") << recordsProfit("12") << false;
        QTest::newRow("change null") << recordsProfit("null") << false;
        QTest::newRow("day with a short date")
            << recordsProfit("1.0", "{\"date\":[2025,3],\"totalProfit\":1.0,\"totalExpense\":1.0,\"netProfit\":0.0}")
            << false;
        QTest::newRow("day amount written as an integer")
            << recordsProfit("1.0", "{\"date\":[2025,3,1],\"totalProfit\":1,\"totalExpense\":1.0,\"netProfit\":0.0}")
            << false;
        QTest::newRow("day without its expense")
            << recordsProfit("1.0", "{\"date\":[2025,3,1],\"totalProfit\":1.0,\"netProfit\":0.0}") << false;
        QTest::newRow("lists missing") << QByteArray("{\"totalProfitCurrent\":1.0}") << false;
    }
    void profitReportReads() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        const boost::json::value value = toolkit::json::parse(body);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, ProfitVsExpenseReportDto::fromJson(value));
            return;
        }
        const ProfitVsExpenseReportDto report = ProfitVsExpenseReportDto::fromJson(value);
        QCOMPARE(report.changePercent, 12.5);
        QCOMPARE(report.totalExpensePrevious, 100.0);
        QCOMPARE(report.netProfitPrevious, -19.5);
        QCOMPARE(report.currentPeriod.size(), 1);
        QCOMPARE(report.currentPeriod[0].date, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
        QCOMPARE(report.currentPeriod[0].netProfit, -0.5);
    }

    // Each total of the profit report under its own key; each one missing, null or written as
    // an integer fails the read.
    void profitTotalsEachUnderItsKey() {
        const ProfitVsExpenseReportDto report = ProfitVsExpenseReportDto::fromJson(toolkit::json::parse(
            QByteArray("{\"totalProfitCurrent\":1.5,\"totalProfitPrevious\":2.5,\"totalExpenseCurrent\":3.5,"
                       "\"totalExpensePrevious\":4.5,\"netProfitCurrent\":5.5,\"netProfitPrevious\":6.5,"
                       "\"changePercent\":7.5,\"currentPeriod\":[],\"previousPeriod\":[]}")));
        QCOMPARE(report.totalProfitCurrent, 1.5);
        QCOMPARE(report.totalProfitPrevious, 2.5);
        QCOMPARE(report.totalExpenseCurrent, 3.5);
        QCOMPARE(report.totalExpensePrevious, 4.5);
        QCOMPARE(report.netProfitCurrent, 5.5);
        QCOMPARE(report.netProfitPrevious, 6.5);
        QCOMPARE(report.changePercent, 7.5);
    }
    void profitTotalRefused_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        for (const char* key : {"totalProfitCurrent", "totalProfitPrevious", "totalExpenseCurrent",
                                "totalExpensePrevious", "netProfitCurrent", "netProfitPrevious"}) {
            QTest::addRow("%s as an integer", key) << QByteArray(key) << QByteArray("5");
            QTest::addRow("%s null", key) << QByteArray(key) << QByteArray("null");
            QTest::addRow("%s missing", key) << QByteArray(key) << QByteArray();
        }
    }
    void profitTotalRefused() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        boost::json::object body = toolkit::json::parse(recordsProfit("12.5")).as_object();
        const std::string_view name(key.constData(), std::size_t(key.size()));
        if (value.isEmpty())
            body.erase(name);
        else
            body[name] = toolkit::json::parse(value);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, ProfitVsExpenseReportDto::fromJson(body));
    }

    // Only the calendar dates go out, in the order the server reads them; "branchId" only
    // with a branch, second.
    void servicesAskForTheirReport_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("branchId");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("sales, all branches") << QStringLiteral("/api/sales-report") << std::optional<QString>()
                                             << QByteArray("businessId=biz-7&startDate=2026-03-09&endDate=2026-03-15");
        QTest::newRow("purchases, one branch")
            << QStringLiteral("/api/purchase-report") << std::optional<QString>(QStringLiteral("b 2"))
            << QByteArray("businessId=biz-7&branchId=b%202&startDate=2026-03-09&endDate=2026-03-15");
        QTest::newRow("expenses") << QStringLiteral("/api/outlay/report") << std::optional<QString>()
                                  << QByteArray("businessId=biz-7&startDate=2026-03-09&endDate=2026-03-15");
        QTest::newRow("profit") << QStringLiteral("/api/profit/profit-vs-expense")
                                << std::optional<QString>(QStringLiteral("b1"))
                                << QByteArray("businessId=biz-7&branchId=b1&startDate=2026-03-09&endDate=2026-03-15");
    }
    void servicesAskForTheirReport() {
        QFETCH(QString, path);
        QFETCH(std::optional<QString>, branchId);
        QFETCH(QByteArray, query);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"), FakeResponse::json(200, recordsSalesBody()));
        m_fixture->server.on("GET", QStringLiteral("/api/purchase-report"),
                             FakeResponse::json(200, recordsSalesBody()));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/outlay/report"),
            FakeResponse::json(200, QByteArray("{\"currentByCategory\":[],\"previousByCategory\":[]}")));
        m_fixture->server.on("GET", QStringLiteral("/api/profit/profit-vs-expense"),
                             FakeResponse::json(200, recordsProfit("0.0")));
        const DateTimeRange range{QDateTime(QDate(2026, 3, 9), QTime(10, 15)),
                                  QDateTime(QDate(2026, 3, 15), QTime(9, 0))};
        ApiClient& client = *m_fixture->client;
        if (path.endsWith(u"sales-report"))
            QCOMPARE(runTask(TradeStatisticsService(client).getReport(branchId, range)).totalSumCurr, 10.0);
        else if (path.endsWith(u"purchase-report"))
            QCOMPARE(runTask(PurchaseStatisticsService(client).getReport(branchId, range)).totalSumCurr, 10.0);
        else if (path.endsWith(u"outlay/report"))
            QVERIFY(runTask(OutlayStatisticsService(client).getReport(branchId, range)).currentByCategory.isEmpty());
        else
            QCOMPARE(runTask(ProfitExpenseService(client).getReport(branchId, range)).totalProfitCurrent, 100.0);
        const QList<RecordedRequest> asked = m_fixture->server.requests();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].method, QByteArray("GET"));
        QCOMPARE(asked[0].path, path);
        QCOMPARE(asked[0].rawQuery, query);
        QCOMPARE(asked[0].header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void oneDayRangeSendsTheDayTwice() {
        const DateTimeRange range{QDateTime(QDate(2026, 1, 31), QTime(0, 0)),
                                  QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59))};
        QCOMPARE(statisticsQuery(QString(), std::nullopt, range),
                 (QueryItems{{QStringLiteral("businessId"), QString()},
                             {QStringLiteral("startDate"), QStringLiteral("2026-01-31")},
                             {QStringLiteral("endDate"), QStringLiteral("2026-01-31")}}));
    }

    // A refusal's body is logged and the read fails; a server failure is the client's own
    // error. Neither becomes an empty report.
    void refusalsFail_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found with an error object") << 404 << QByteArray("{\"message\":\"no such report\"}");
        QTest::newRow("a list instead of the report") << 200 << QByteArray("[]");
        QTest::newRow("server failure") << 503 << QByteArray("{\"message\":\"down\"}");
    }
    void refusalsFail() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"), FakeResponse::json(status, body));
        LogRecorder log;
        TradeStatisticsService service(*m_fixture->client);
        const DateTimeRange range{QDateTime::currentDateTime().addDays(-6), QDateTime::currentDateTime()};
        bool failed = false;
        try {
            runTask(service.getReport(std::nullopt, range));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
        // The refused body is in the log, by the request's own line.
        if (status == 404)
            QVERIFY(LogRecorder::lines().join(u'\n').contains(QStringLiteral("no such report")));
    }

    void answerLinesAreIndentedByTwo() {
        const boost::json::value body = toolkit::json::parse(QByteArray("{\"a\":[1,2.5],\"b\":{},\"c\":\"x\"}"));
        QCOMPARE(statisticsAnswerLines(body),
                 (QStringList{"{", "  \"a\": [", "    1,", "    2.5", "  ],", "  \"b\": {},", "  \"c\": \"x\"", "}"}));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStatisticsRecords)
#include "test_statistics_records.moc"
