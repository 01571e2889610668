// What is read of the usage health answer, the score it gives, and the fetch against the
// fake server.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "features/usage_health/models/business_usage_health.h"
#include "features/usage_health/repository/usage_health_repository.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::usage_health;
using namespace kavsar::testing;

namespace {

const QDateTime kDataNow(QDate(2025, 3, 9), QTime(14, 30));

BusinessUsageHealthDto readHealth(const char* json) {
    const boost::json::value value = toolkit::json::parse(std::string_view(json));
    return BusinessUsageHealthDto::fromJson(value, kDataNow);
}

DailyKpiDto readKpi(const char* json) {
    const boost::json::value value = toolkit::json::parse(std::string_view(json));
    return DailyKpiDto::fromJson(value, kDataNow);
}

bool readFails(const char* json) {
    try {
        readHealth(json);
    } catch (const toolkit::json::JsonTypeError&) {
        return true;
    }
    return false;
}

}  // namespace

class TestUsageHealthData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_repository = std::make_unique<UsageHealthRepository>(*m_fixture->client, [] { return kDataNow; });
    }
    void cleanup() {
        m_repository.reset();
        m_fixture.reset();
    }

    void anEmptyObjectIsNothingDone() {
        const BusinessUsageHealthDto health = readHealth("{}");
        QCOMPARE(health, BusinessUsageHealthDto());
        QCOMPARE(health.completedCount(), 0);
        QCOMPARE(health.scorePercent(), 0.0);
    }

    void theScoreCountsTheTenAreasOnly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("completed");
        QTest::newRow("all ten, not today") << QByteArray(
            R"({"hasPlanning":true,"hasRoles":true,"hasMultipleUsers":true,"hasProducts":true,"hasCategories":true,
                "hasCustomers":true,"hasOutlayCategories":true,"hasOutlays":true,"hasPurchases":true,
                "hasOnlineProduct":true,"hasSalesToday":false,"hasExpensesToday":false})") << 10;
        QTest::newRow("only today") << QByteArray(R"({"hasSalesToday":true,"hasExpensesToday":true})") << 0;
        QTest::newRow("three, one null") << QByteArray(
            R"({"hasRoles":true,"hasOutlays":true,"hasOnlineProduct":true,"hasPlanning":null})") << 3;
    }
    void theScoreCountsTheTenAreasOnly() {
        QFETCH(QByteArray, json);
        QFETCH(int, completed);
        const BusinessUsageHealthDto health = readHealth(json.constData());
        QCOMPARE(health.completedCount(), completed);
        QCOMPARE(health.scorePercent(), completed * 10.0);
    }

    void eachFlagIsReadUnderItsOwnKey() {
        const char* const keys[] = {"hasPlanning",  "hasRoles",         "hasMultipleUsers", "hasProducts",
                                    "hasCategories", "hasCustomers",    "hasOutlayCategories", "hasOutlays",
                                    "hasPurchases", "hasOnlineProduct", "hasSalesToday",    "hasExpensesToday"};
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const char* key = keys[i];
            const QByteArray json = QByteArray("{\"") + key + "\":true}";
            const BusinessUsageHealthDto health = readHealth(json.constData());
            const bool flags[] = {health.hasPlanning,  health.hasRoles,         health.hasMultipleUsers,
                                  health.hasProducts,  health.hasCategories,    health.hasCustomers,
                                  health.hasOutlayCategories, health.hasOutlays, health.hasPurchases,
                                  health.hasOnlineProduct, health.hasSalesToday, health.hasExpensesToday};
            QCOMPARE(std::count(std::begin(flags), std::end(flags), true), 1);
            QVERIFY2(flags[i], key);
        }
    }

    void wrongKindsFailTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::newRow("flag as text") << QByteArray(R"({"hasProducts":"true"})") << true;
        QTest::newRow("flag as number") << QByteArray(R"({"hasRoles":1})") << true;
        QTest::newRow("flag as null") << QByteArray(R"({"hasProducts":null})") << false;
        QTest::newRow("daily figures as object") << QByteArray(R"({"dailyKpis":{"date":"2025-03-09"}})") << false;
        QTest::newRow("daily figures as text") << QByteArray(R"({"dailyKpis":"none"})") << false;
        QTest::newRow("a number among the figures") << QByteArray(R"({"dailyKpis":[{},5]})") << true;
        QTest::newRow("a date that is no date") << QByteArray(R"({"dailyKpis":[{"date":"9 March"}]})") << true;
        QTest::newRow("a day that does not exist") << QByteArray(R"({"dailyKpis":[{"date":"2025-02-30"}]})") << true;
    }
    void wrongKindsFailTheWholeRead() {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        QCOMPARE(readFails(json.constData()), fails);
    }

    void missingOrNullFiguresGiveNone() {
        const char* const nullFigures = R"({"dailyKpis":null})";
        QCOMPARE(readHealth(nullFigures).dailyKpis.size(), 0);
        const BusinessUsageHealthDto health = readHealth(R"({"dailyKpis":[{"date":"2025-03-07"},{"factSalesSum":10}]})");
        QCOMPARE(health.dailyKpis.size(), 2);
        QCOMPARE(health.dailyKpis[1].factSalesSum, 10.0);
    }

    void looseNumbers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("sum");
        QTest::newRow("numbers") << QByteArray(R"({"plannedSalesCount":12.9,"plannedSalesSum":150000.5})") << qint64(12)
                                 << 150000.5;
        QTest::newRow("negative fraction") << QByteArray(R"({"plannedSalesCount":-3.7})") << qint64(-3) << 0.0;
        QTest::newRow("texts") << QByteArray(R"({"plannedSalesCount":"12","plannedSalesSum":"150000.5"})") << qint64(12)
                               << 150000.5;
        QTest::newRow("texts that are no numbers")
            << QByteArray(R"({"plannedSalesCount":"abc","plannedSalesSum":"nan"})") << qint64(0) << 0.0;
        QTest::newRow("a fraction as text") << QByteArray(R"({"plannedSalesCount":"12.9"})") << qint64(0) << 0.0;
        QTest::newRow("booleans") << QByteArray(R"({"plannedSalesCount":true,"plannedSalesSum":false})") << qint64(0)
                                  << 0.0;
        QTest::newRow("nulls") << QByteArray(R"({"plannedSalesCount":null,"plannedSalesSum":null})") << qint64(0) << 0.0;
        QTest::newRow("beyond a double") << QByteArray(R"({"plannedSalesCount":1e400,"plannedSalesSum":1e400})")
                                         << qint64(0) << 0.0;
    }
    void looseNumbers() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, count);
        QFETCH(double, sum);
        const DailyKpiDto day = readKpi(json.constData());
        QCOMPARE(day.plannedSalesCount, count);
        QCOMPARE(day.plannedSalesSum, sum);
    }

    void everyFigureUnderItsOwnKey() {
        const DailyKpiDto day = readKpi(R"({"date":"2025-03-09T10:15:00","plannedSalesCount":40,"plannedSalesSum":4000000,
            "plannedAvgCheck":100000,"factSalesCount":"31","factSalesSum":3100000.25,"factAvgCheck":"100000.01"})");
        QCOMPARE(day.date, QDateTime(QDate(2025, 3, 9), QTime(10, 15)));
        QCOMPARE(day.plannedSalesCount, 40);
        QCOMPARE(day.plannedSalesSum, 4000000.0);
        QCOMPARE(day.plannedAvgCheck, 100000.0);
        QCOMPARE(day.factSalesCount, 31);
        QCOMPARE(day.factSalesSum, 3100000.25);
        QCOMPARE(day.factAvgCheck, 100000.01);
    }

    void dates() {
        const char* const undated[] = {"{}", R"({"date":null})", R"({"date":""})"};
        for (const char* json : undated)
            QCOMPARE(readKpi(json).date, kDataNow);
        const QDateTime midnight = readKpi(R"({"date":"2025-03-07"})").date;
        QCOMPARE(midnight, QDateTime(QDate(2025, 3, 7), QTime(0, 0)));
        QCOMPARE(midnight.timeSpec(), Qt::LocalTime);
        // With a zone: that instant, in UTC.
        const QDateTime zoned = readKpi(R"({"date":"2025-03-07T02:00:00+05:00"})").date;
        QCOMPARE(zoned.timeSpec(), Qt::UTC);
        QCOMPARE(zoned, QDateTime(QDate(2025, 3, 6), QTime(21, 0), Qt::UTC));
        QCOMPARE(zoned.date(), QDate(2025, 3, 6));
    }

    void fetchReadsTheBusinessesHealth() {
        m_fixture->setSession(QStringLiteral("biz/1"), QStringLiteral("u-1"), {});
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/usage/health/"),
                                FakeResponse::json(200, QByteArray(R"({"hasProducts":true,"dailyKpis":[{}]})")));
        const BusinessUsageHealthDto health = runTask(m_repository->fetchHealth());
        QVERIFY(health.hasProducts);
        QCOMPARE(health.dailyKpis.value(0).date, kDataNow);
        const RecordedRequest request = m_fixture->server.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        // The business id is one path segment, whatever it holds.
        QCOMPARE(request.target, QByteArray("/api/usage/health/biz%2F1"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void fetchFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"topilmadi"})")
                             << QStringLiteral("Exception: Health fetch xatosi: HTTP 404");
        QTest::newRow("a list") << 200 << QByteArray("[]") << QStringLiteral("Exception: Kutilmagan javob formati");
        QTest::newRow("no body") << 204 << QByteArray() << QStringLiteral("Exception: Kutilmagan javob formati");
        QTest::newRow("text") << 200 << QByteArray("\"ok\"") << QStringLiteral("Exception: Kutilmagan javob formati");
    }
    void fetchFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/usage/health/biz-1"),
                             body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        QString message;
        try {
            runTask(m_repository->fetchHealth());
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, failure);
    }

    void withoutABusinessNothingIsSent() {
        m_fixture->setSession(QString(), QStringLiteral("u-1"), {});
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/usage/health/"),
                                FakeResponse::json(200, QByteArray("{}")));
        QString message;
        try {
            runTask(m_repository->fetchHealth());
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Exception: Business ID topilmadi."));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void aServerFailurePassesUnchanged() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/usage/health/biz-1"),
                             FakeResponse::json(503, QByteArray(R"({"message":"band"})")));
        bool plain = false;
        bool failed = false;
        try {
            runTask(m_repository->fetchHealth());
        } catch (const PlainException&) {
            plain = true;
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!plain);
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<UsageHealthRepository> m_repository;
};

KAVSAR_TEST_MAIN(TestUsageHealthData)
#include "test_usage_health_data.moc"
