#include "../manufacture_fixture.h"
#include "features/manufacturing/requests/production_requests_service.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

// Runs one operation of the service by name.
QCoro::Task<void> runOperation(ProductionRequestsService& service, QString name) {
    if (name == u"list") {
        QCoro::Task<QList<ProductionRequestItem>> call =
            service.list(QStringLiteral("biz-1"), std::nullopt, QStringLiteral("s-1"));
        co_await call;
    } else if (name == u"config") {
        QCoro::Task<boost::json::object> call = service.config(QStringLiteral("biz-1"));
        co_await call;
    } else if (name == u"options") {
        QCoro::Task<boost::json::object> call = service.options(QStringLiteral("biz-1"));
        co_await call;
    } else if (name == u"saveConfig") {
        QCoro::Task<void> call = service.saveConfig(QStringLiteral("biz-1"), boost::json::object{});
        co_await call;
    } else if (name == u"create") {
        QCoro::Task<void> call =
            service.create(QStringLiteral("b-1"), QStringLiteral("biz-1"), {}, std::nullopt, QString());
        co_await call;
    } else {
        QCoro::Task<void> call = service.transition(QStringLiteral("r-1"), QStringLiteral("s-2"), std::nullopt);
        co_await call;
    }
}

}  // namespace

class TestProductionRequestsService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_service = std::make_unique<ProductionRequestsService>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    // A refused answer is a failure for every operation, reads included: a refused load of the
    // workflow can never come back as an empty one to be saved.
    void refusalsAreFailures_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QByteArray refusedWithMessage = R"({"success":false,"message":"Ruxsat berilmagan"})";
        const QByteArray falseSuccess = R"({"success":false,"object":{"statuses":[]}})";
        for (const char* operation : {"list", "config", "options", "saveConfig", "create", "transition"}) {
            QTest::addRow("%s: 403 with a message", operation)
                << operation << 403 << refusedWithMessage << "Exception: Ruxsat berilmagan";
            QTest::addRow("%s: success false", operation) << operation << 200 << falseSuccess << QString();
        }
        QTest::newRow("config: 400 without a message")
            << "config" << 400 << QByteArray("{}") << "Exception: Sozlamalar yuklanmadi: 400";
        QTest::newRow("create: success false, its own text")
            << "create" << 200 << falseSuccess << "Exception: Zayavka yuborilmadi";
        QTest::newRow("saveConfig: success false, its own text")
            << "saveConfig" << 200 << falseSuccess << "Exception: Saqlashda xatolik";
    }

    void refusalsAreFailures() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_fixture->server().route("*", Match::Prefix, QStringLiteral("/api/v1/production-requests"),
                                  FakeResponse::json(status, body));
        try {
            runTask(runOperation(*m_service, operation));
            QFAIL("the refusal was taken as a success");
        } catch (const std::exception& error) {
            const QString what = QString::fromUtf8(error.what());
            QVERIFY2(what.startsWith(QStringLiteral("Exception: ")), qPrintable(what));
            if (!text.isEmpty())
                QCOMPARE(what, text);
        }
    }

    void requestsAsSent() {
        m_fixture->server().route("*", Match::Prefix, QStringLiteral("/api/v1/production-requests"),
                                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[]}})")));
        QCoro::Task<QList<ProductionRequestItem>> withBranch =
            m_service->list(QStringLiteral("biz-1"), QStringLiteral("b-1"), QStringLiteral("s-1"));
        QVERIFY(runTask(std::move(withBranch)).isEmpty());
        QCOMPARE(m_fixture->server().lastRequest().target,
                 QByteArray("/api/v1/production-requests?businessId=biz-1&branchId=b-1&statusId=s-1&page=0&size=20"));
        QCoro::Task<QList<ProductionRequestItem>> withoutBranch =
            m_service->list(QStringLiteral("biz-1"), std::nullopt, QStringLiteral("s-1"));
        runTask(std::move(withoutBranch));
        QCOMPARE(m_fixture->server().lastRequest().target,
                 QByteArray("/api/v1/production-requests?businessId=biz-1&statusId=s-1&page=0&size=20"));

        const QDate deadline(2026, 12, 20);
        runTask(m_service->create(QStringLiteral("b-1"), QStringLiteral("biz-1"),
                                  {{QStringLiteral("p-1"), 2.5}, {QStringLiteral("p-2"), 0.0}}, deadline, QString()));
        QCOMPARE(m_fixture->server().lastRequest().body,
                 QByteArray(R"({"businessId":"biz-1","branchId":"b-1","items":[{"productId":"p-1","quantity":2.5},)"
                            R"({"productId":"p-2","quantity":0.0}],"deadline":)") +
                     QByteArray::number(QDateTime(deadline, QTime(0, 0)).toMSecsSinceEpoch()) +
                     R"(,"description":""})");
        runTask(m_service->transition(QStringLiteral("r 1"), QStringLiteral("s-2"), std::nullopt));
        QCOMPARE(m_fixture->server().lastRequest().target, QByteArray("/api/v1/production-requests/r%201/transition"));
        QCOMPARE(m_fixture->server().lastRequest().body, QByteArray(R"({"targetStatusId":"s-2","comment":null})"));
    }

    void recordsAsRead() {
        const ProductionRequestStatus status = ProductionRequestStatus::fromJson(toolkit::json::parse(QByteArray(
            R"({"id":7,"name":"Tayyor","finalStatus":true,"orderNumber":2.9,"audiences":[{"roleId":"r","extra":1}]})")));
        QCOMPARE(status.id, QStringLiteral("7"));
        QCOMPARE(status.color, QStringLiteral("#2196F3"));
        QVERIFY(status.isFinal);
        QVERIFY(!status.start);
        QCOMPARE(status.orderNumber, 2);
        QCOMPARE(toolkit::json::toBytes(status.toJson()),
                 QByteArray(R"({"id":"7","name":"Tayyor","color":"#2196F3","start":false,"final":true,)"
                            R"("orderNumber":2,"audiences":[{"roleId":"r","extra":1}]})"));

        const ProductionRequestItem item = ProductionRequestItem::fromJson(toolkit::json::parse(
            QByteArray(R"({"id":"q","productId":"p","quantity":3,"deadline":"2026-12-20T00:00:00",)"
                       R"("description":null,"items":[{"productName":"Non","quantity":2}]})")));
        QCOMPARE(item.quantity, 3.0);
        QCOMPARE(item.deadline, std::optional(QDateTime(QDate(2026, 12, 20), QTime(0, 0))));
        QCOMPARE(item.description, std::nullopt);
        QCOMPARE(item.productName, QString());
        QCOMPARE(item.items.size(), 1);
    }

private:
    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<ProductionRequestsService> m_service;
};

KAVSAR_TEST_MAIN(TestProductionRequestsService)
#include "test_production_requests_service.moc"
