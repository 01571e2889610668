#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/tasks/models/status_color.h"
#include "features/tasks/models/task_status.h"
#include "features/tasks/statuses/task_settings_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;

namespace {

const char* const kSettingsStatusesAnswer =
    "{\"success\":true,\"object\":["
    "{\"id\":7,\"name\":\"Yangi\",\"color\":\"#4CAF50\",\"aBoolean\":true,\"rowNumber\":2,\"numberOfTask\":3},"
    "{\"id\":\"s-2\",\"name\":\"Tugadi\"}]}";

// Runs a routine and gives the text of its failure, empty when it succeeded.
template <typename Run>
QString failureOf(Run run) {
    try {
        runTask(run());
    } catch (const std::exception&) {
        static const Tr tr(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
        return taskFailureText(std::current_exception(), tr);
    }
    return {};
}

}  // namespace

class TestTaskSettingsService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
    }
    void cleanup() { m_fixture.reset(); }

    void readsStatusesWithTheirDefaults() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/task/status/get-by-branchId/"),
                                FakeResponse::json(200, QByteArray(kSettingsStatusesAnswer)));
        QList<TaskStatus> statuses;
        const QString failure = failureOf([&]() -> QCoro::Task<void> {
            const QString branchId = QStringLiteral("b 1");
            QCoro::Task<QList<TaskStatus>> reading = fetchTaskStatuses(branchId, *m_fixture->client);
            statuses = co_await reading;
        });
        QCOMPARE(failure, QString());
        QCOMPARE(statuses.size(), 2);
        QCOMPARE(statuses[0],
                 (TaskStatus{QStringLiteral("7"), QStringLiteral("Yangi"), QStringLiteral("#4CAF50"), true, 2, 3}));
        QCOMPARE(statuses[1],
                 (TaskStatus{QStringLiteral("s-2"), QStringLiteral("Tugadi"), {}, false, std::nullopt, 0}));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.rawPath, QByteArray("/api/task/status/get-by-branchId/b%201"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // A refusal names the action and the status; an answer that is none (a 5xx, a proxy's page,
    // a body that is no envelope) is worded by the layer, never read as a list.
    void refusalsNameTheActionAndTheStatus_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not found") << FakeResponse::json(404, QByteArray("{\"success\":true,\"object\":[]}"))
                                   << QStringLiteral("Vazifa turlarini olishda xatolik: 404");
        QTest::newRow("forbidden") << FakeResponse::json(403, QByteArray("{\"success\":true,\"object\":[{}]}"))
                                   << QStringLiteral("Vazifa turlarini olishda xatolik: 403");
        QTest::newRow("200 without success") << FakeResponse::json(200, QByteArray("{\"success\":false,\"object\":[]}"))
                                             << QStringLiteral("Vazifa turlarini olishda xatolik: 200");
        QTest::newRow("200 without a body")
            << FakeResponse::json(200, QByteArray("null")) << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("server error") << FakeResponse::json(502, QByteArray("{}"))
                                     << QStringLiteral("server o‘z vaqtida javob bermadi, qayta urinib ko‘ring");
        QTest::newRow("server error with its words")
            << FakeResponse::json(500, QByteArray("{\"message\":\"Baza band\"}")) << QStringLiteral("Baza band");
        QTest::newRow("a cut body") << FakeResponse::cutHalfWay(
                                           FakeResponse::json(200, QByteArray(kSettingsStatusesAnswer)))
                                    << QStringLiteral("Server bilan aloqa yo‘q");
    }
    void refusalsNameTheActionAndTheStatus() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, expected);
        m_fixture->server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b1"), answer);
        QCOMPARE(failureOf([&] { return fetchTaskTypes(QStringLiteral("b1"), *m_fixture->client); }), expected);
    }

    // A page of what stands before the server is no saved record, though its status is 200.
    void aProxysPageIsNoWrite() {
        m_fixture->server.on("POST", QStringLiteral("/api/task/type"),
                             FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        QCOMPARE(
            failureOf([&] { return addTaskType(QStringLiteral("Savdo"), QStringLiteral("b1"), *m_fixture->client); }),
            QStringLiteral("Server bilan aloqa yo‘q"));
    }

    void withoutATokenNothingIsSent() {
        m_fixture->signOut();
        QCOMPARE(failureOf([&] { return deleteTaskType(QStringLiteral("t1"), *m_fixture->client); }),
                 QStringLiteral("Token topilmadi"));
        QCOMPARE(failureOf([&] { return fetchTaskStatuses(QStringLiteral("b1"), *m_fixture->client); }),
                 QStringLiteral("Token topilmadi"));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void writesSendTheirBodiesAndPaths_data() {
        QTest::addColumn<int>("routine");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("add status")
            << 0 << QByteArray("POST") << QByteArray("/api/task/status")
            << QByteArray("{\"name\":\"Yangi\",\"color\":\"#2196F3\",\"branchId\":\"b1\",\"aBoolean\":true}")
            << QStringLiteral("Vazifa statusini qo‘shishda xatolik: 201");
        QTest::newRow("edit status") << 1 << QByteArray("PUT") << QByteArray("/api/task/status/s%2F1/b1")
                                     << QByteArray(
                                            "{\"name\":\"\",\"color\":\"#000000\",\"aBoolean\":false,\"rowNumber\":1}")
                                     << QStringLiteral("Vazifa statusini tahrirlashda xatolik: 201");
        QTest::newRow("delete status") << 2 << QByteArray("DELETE") << QByteArray("/api/task/status/s1") << QByteArray()
                                       << QStringLiteral("Vazifa statusini o‘chirishda xatolik: 201");
        QTest::newRow("add type") << 3 << QByteArray("POST") << QByteArray("/api/task/type")
                                  << QByteArray("{\"name\":\"Savdo\",\"branchId\":\"b1\"}")
                                  << QStringLiteral("Vazifa turini qo‘shishda xatolik: 201");
        QTest::newRow("edit type") << 4 << QByteArray("PUT") << QByteArray("/api/task/type/t1")
                                   << QByteArray("{\"name\":\"Savdo\"}")
                                   << QStringLiteral("Vazifa turini tahrirlashda xatolik: 201");
        QTest::newRow("delete type") << 5 << QByteArray("DELETE") << QByteArray("/api/task/type/t1") << QByteArray()
                                     << QStringLiteral("Vazifa turini o‘chirishda xatolik: 201");
    }
    void writesSendTheirBodiesAndPaths() {
        QFETCH(int, routine);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, refusal);
        ApiClient& client = *m_fixture->client;
        const auto run = [&]() -> QCoro::Task<void> {
            switch (routine) {
            case 0:
                return addTaskStatus(QStringLiteral("Yangi"), QStringLiteral("#2196F3"), QStringLiteral("b1"), true,
                                     client);
            case 1:
                return editTaskStatus(QStringLiteral("s/1"), QStringLiteral("b1"), {}, QStringLiteral("#000000"), false,
                                      1, client);
            case 2:
                return deleteTaskStatus(QStringLiteral("s1"), client);
            case 3:
                return addTaskType(QStringLiteral("Savdo"), QStringLiteral("b1"), client);
            case 4:
                return editTaskType(QStringLiteral("t1"), QStringLiteral("Savdo"), client);
            default:
                return deleteTaskType(QStringLiteral("t1"), client);
            }
        };
        // Only 200 counts; the answer's body is not looked at.
        m_fixture->server.route("*", Match::Prefix, QStringLiteral("/api/task/"),
                                FakeResponse::json(200, QByteArray("{\"success\":false}")));
        QCOMPARE(failureOf(run), QString());
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.rawPath, path);
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
        m_fixture->server.clearRoutes();
        m_fixture->server.route("*", Match::Prefix, QStringLiteral("/api/task/"),
                                FakeResponse::json(201, QByteArray("{\"success\":true}")));
        QCOMPARE(failureOf(run), refusal);
    }

    void aDotSegmentIsRefusedBeforeSending() {
        QVERIFY(!failureOf([&] { return deleteTaskStatus(QStringLiteral(".."), *m_fixture->client); }).isEmpty());
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void coloursReadAndWrite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("six digits are opaque") << QStringLiteral("#2196F3") << 0xFF2196F3u;
        QTest::newRow("lower case") << QStringLiteral("#4caf50") << 0xFF4CAF50u;
        QTest::newRow("eight digits keep their alpha") << QStringLiteral("#80FF0000") << 0x80FF0000u;
        QTest::newRow("empty is the default blue") << QString() << 0xFF2196F3u;
        QTest::newRow("unreadable is the default blue") << QStringLiteral("#zz0000") << 0xFF2196F3u;
        QTest::newRow("a name is the default blue") << QStringLiteral("red") << 0xFF2196F3u;
    }
    void coloursReadAndWrite() {
        QFETCH(QString, text);
        QFETCH(quint32, argb);
        QCOMPARE(parseStatusColor(text).rgba(), argb);
    }

    void aColourIsStoredOpaqueInUpperCase() {
        QCOMPARE(statusColorText(QColor::fromRgba(0x80ab12cd)), QStringLiteral("#AB12CD"));
        QCOMPARE(statusColorText(QColor(Qt::black)), QStringLiteral("#000000"));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestTaskSettingsService)
#include "test_task_settings_service.moc"
