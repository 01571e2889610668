#include "production_fixture.h"

#include "features/reports/production/service/production_service.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kSummaryRoute = QStringLiteral("/api/production/summary");
const QByteArray kProductionRefusal = "{\"message\":\"Ruxsat yo'q\"}";

// A page of one product with one run, its run's "createdAt" as given.
boost::json::object onePageWithRunTime(const boost::json::value& createdAt) {
    boost::json::object summary = productionSummaryJson(QStringLiteral("Non"), {ProductionRun{QStringLiteral("r1")}});
    summary["productionDetails"].as_array()[0].as_object()["createdAt"] = createdAt;
    const QByteArray text = productionPageJson(boost::json::array{summary}, 0, 1);
    return toolkit::json::parse(text).as_object();
}

}  // namespace

class TestProductionService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ProductionFixture>();
        m_service = std::make_unique<ProductionService>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void queryInItsOrder_data() {
        // A null text is a filter left out.
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("target");
        const QString none;
        QTest::newRow("no filters") << none << none << none << 0
                                    << QByteArray("/api/production/summary?businessId=biz-1&page=0&size=10");
        QTest::newRow("every filter") << QStringLiteral("b-2") << QStringLiteral("2026-03-01")
                                      << QStringLiteral("2026-02-01") << 3
                                      << QByteArray(
                                             "/api/production/summary?businessId=biz-1&branchId=b-2"
                                             "&startDate=2026-03-01&endDate=2026-02-01&page=3&size=10");
        QTest::newRow("end only") << none << none << QStringLiteral("2026-03-31") << 1
                                  << QByteArray(
                                         "/api/production/summary?businessId=biz-1&endDate=2026-03-31&page=1&size=10");
        // A branch id is data: it stays one query value whatever it holds.
        QTest::newRow("branch id encoded") << QStringLiteral("b&page=9") << none << none << 0
                                           << QByteArray(
                                                  "/api/production/summary?businessId=biz-1&branchId=b%26page%3D9"
                                                  "&page=0&size=10");
    }

    void queryInItsOrder() {
        QFETCH(QString, branch);
        QFETCH(QString, start);
        QFETCH(QString, end);
        auto given = [](const QString& text) { return text.isNull() ? std::nullopt : std::optional(text); };
        QFETCH(int, page);
        QFETCH(QByteArray, target);
        m_fixture->server().on("GET", kSummaryRoute,
                               FakeResponse::json(200, productionPageJson(boost::json::array{}, 0, 0)));
        const ProductionSummaryResponseDto answer =
            runTask(m_service->fetchProductionSummary(given(branch), given(start), given(end), page));
        QVERIFY(answer.content.isEmpty());
        const RecordedRequest sent = m_fixture->server().lastRequest();
        QCOMPARE(sent.target, target);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
    }

    void pageAsRead() {
        const QList<ProductionRun> runs{
            {QStringLiteral("r1"), 500, 50, 12, 11, 1, QStringLiteral("2026-03-05 08:30:00")},
            {QStringLiteral("r2"), 300, 20, 8, 8, 0, QStringLiteral("2026-03-06 09:00:00")}};
        m_fixture->server().on(
            "GET", kSummaryRoute,
            FakeResponse::json(
                200, productionPageJson(boost::json::array{productionSummaryJson(QStringLiteral("Non"), runs)}, 1, 3)));
        const ProductionSummaryResponseDto page = runTask(m_service->fetchProductionSummary({}, {}, {}, 1));
        QCOMPARE(page.number, 1);
        QCOMPARE(page.totalPages, 3);
        QCOMPARE(page.pageable.pageSize, 10);
        QVERIFY(!page.first);
        QCOMPARE(page.content.size(), 1);
        const ProductionSummaryDto& summary = page.content[0];
        QCOMPARE(summary.productName, QStringLiteral("Non"));
        QCOMPARE(summary.productionIds, (QList<QString>{QStringLiteral("r1"), QStringLiteral("r2")}));
        QCOMPARE(summary.totalPrice, 870.0);
        QCOMPARE(summary.invalid, 1.0);
        QCOMPARE(summary.productionDetails.size(), 2);
        QCOMPARE(summary.productionDetails[1].createdAt, QStringLiteral("2026-03-06 09:00:00"));
        QCOMPARE(summary.materialUsages[1].name, QStringLiteral("Shakar"));
        QCOMPARE(summary.costUsages[0].percent, 60.0);
        // Written back, the same keys with the same values.
        QCOMPARE(ProductionSummaryResponseDto::fromJson(page.toJson()), page);
    }

    void runTimes_data() {
        QTest::addColumn<QByteArray>("createdAt");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("epoch milliseconds")
            << QByteArray("1700000000000") << "2023-11-14 22:13:20" << QByteArray("1700000000000");
        QTest::newRow("milliseconds dropped")
            << QByteArray("1700000000999") << "2023-11-14 22:13:20" << QByteArray("1700000000000");
        QTest::newRow("before 1970") << QByteArray("-1") << "1969-12-31 23:59:59" << QByteArray("-1000");
        QTest::newRow("text kept") << QByteArray("\"2026-03-05 10:15:00\"") << "2026-03-05 10:15:00"
                                   << QByteArray("1772705700000");
        QTest::newRow("other text kept") << QByteArray("\"kecha\"") << "kecha" << QByteArray("\"kecha\"");
        QTest::newRow("a decimal is text") << QByteArray("1.5") << "1.5" << QByteArray("\"1.5\"");
    }

    void runTimes() {
        QFETCH(QByteArray, createdAt);
        QFETCH(QString, read);
        QFETCH(QByteArray, written);
        const boost::json::object page = onePageWithRunTime(toolkit::json::parse(createdAt));
        const ProductionSummaryResponseDto answer = ProductionSummaryResponseDto::fromJson(page);
        const ProductionDetailDto& run = answer.content[0].productionDetails[0];
        QCOMPARE(run.createdAt, read);
        QCOMPARE(toolkit::json::toBytes(run.toJson()["createdAt"]), written);
    }

    // Every key is required: one that is missing, null or of another kind fails the whole
    // answer with the report's text and the cause, and nothing is shown half read.
    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("cause");
        boost::json::object good = productionSummaryJson(QStringLiteral("Non"), {ProductionRun{QStringLiteral("r1")}});
        auto pageWith = [](boost::json::object summary) {
            return productionPageJson(boost::json::array{std::move(summary)}, 0, 1);
        };
        boost::json::object noInvalid = good;
        noInvalid.erase("invalid");
        boost::json::object nullQuantity = good;
        nullQuantity["quantity"] = nullptr;
        boost::json::object textCost = good;
        textCost["cost"] = "12";
        boost::json::object runWithoutId = good;
        runWithoutId["productionDetails"].as_array()[0].as_object().erase("id");
        boost::json::object nullList = good;
        nullList["costUsages"] = nullptr;
        QTest::newRow("no invalid") << 200 << pageWith(noInvalid) << "invalid";
        QTest::newRow("null quantity") << 200 << pageWith(nullQuantity) << "quantity";
        QTest::newRow("cost as text") << 200 << pageWith(textCost) << "cost";
        QTest::newRow("run without id") << 200 << pageWith(runWithoutId) << "id";
        QTest::newRow("null list") << 200 << pageWith(nullList) << "costUsages";
        QTest::newRow("not an object") << 200 << QByteArray("[]") << "object";
        QTest::newRow("refused with a message") << 403 << kProductionRefusal << "403";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "500";
    }

    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, cause);
        m_fixture->server().on("GET", kSummaryRoute, FakeResponse::json(status, body));
        try {
            runTask(m_service->fetchProductionSummary({}, {}, {}, 0));
            QFAIL("a page that could not be read was taken");
        } catch (const ProductionReportError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Ishlab chiqarish xisobotini olishda xato: ")),
                     qPrintable(error.message()));
            QVERIFY2(error.cause().contains(cause), qPrintable(error.cause()));
        }
    }

    void noConnection() {
        m_fixture->server().on("GET", kSummaryRoute, FakeResponse::drop());
        try {
            runTask(m_service->fetchProductionSummary({}, {}, {}, 0));
            QFAIL("a dropped connection was taken for a page");
        } catch (const ProductionReportError& error) {
            QVERIFY(!error.cause().isEmpty());
        }
    }

private:
    std::unique_ptr<ProductionFixture> m_fixture;
    std::unique_ptr<ProductionService> m_service;
};

KAVSAR_TEST_MAIN(TestProductionService)
#include "test_production_service.moc"
