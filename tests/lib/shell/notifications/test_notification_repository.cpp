// The notification requests against the fake HTTP server, and the application-wide list.

#include "shell/notifications/notification_provider.h"
#include "shell/notifications/notification_repository.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "lib/shell/shell_testing.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

// The list as its only page.
QByteArray onlyPage(const QByteArray& content) {
    return R"({"content":)" + content + R"(,"totalPages":1})";
}

QStringList ids(const QList<AppNotification>& notifications) {
    QStringList result;
    for (const AppNotification& notification : notifications)
        result.append(notification.id);
    return result;
}

}  // namespace

class TestNotificationRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("secret-token"));
        m_fixture->server.clearRequests();
    }
    void cleanup() { m_fixture.reset(); }

    void listRequest_data() {
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no type") << std::optional<QString>()
                                 << QByteArray("/api/enriched-notification?page=0&size=100");
        QTest::newRow("task") << std::optional<QString>("NEW_TASK")
                              << QByteArray("/api/enriched-notification?page=0&size=100&type=NEW_TASK");
        QTest::newRow("upper-cased") << std::optional<QString>("waiting")
                                     << QByteArray("/api/enriched-notification?page=0&size=100&type=WAITING");
    }
    void listRequest() {
        QFETCH(std::optional<QString>, type);
        QFETCH(QByteArray, target);
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, onlyPage("[]")));
        NotificationRepository repository(*m_fixture->client);
        runTask(repository.getAllNotifications(type));
        QCOMPARE(server().requestCount(), 1);
        const RecordedRequest request = server().lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, target);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret-token"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(request.body.isEmpty());
    }

    void listAnswers_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("200 in the server's order")
            << FakeResponse::json(200, onlyPage(R"([{"id":"2","createdAt":1},{"id":1,"createdAt":5}])"))
            << QStringList{"2", "1"};
        QTest::newRow("200 as plain text") << FakeResponse::text(200, onlyPage(R"([{"id":"a"}])")) << QStringList{"a"};
        QTest::newRow("no content") << FakeResponse::json(200, QByteArray(R"({"totalPages":0})")) << QStringList{};
        QTest::newRow("null content") << FakeResponse::json(200, QByteArray(R"({"content":null})")) << QStringList{};
        QTest::newRow("a list instead of an object")
            << FakeResponse::json(200, QByteArray(R"([{"id":"1"}])")) << QStringList{};
        QTest::newRow("an element that is no object")
            << FakeResponse::json(200, onlyPage(R"([{"id":"1"},3])")) << QStringList{};
        QTest::newRow("not JSON") << FakeResponse::text(200, "<html>") << QStringList{};
        QTest::newRow("refused 403") << FakeResponse::json(403, onlyPage(R"([{"id":"1"}])")) << QStringList{};
        QTest::newRow("server error 500") << FakeResponse::json(500, onlyPage(R"([{"id":"1"}])")) << QStringList{};
        QTest::newRow("connection dropped") << FakeResponse::drop() << QStringList{};
    }
    void listAnswers() {
        QFETCH(FakeResponse, response);
        server().on("GET", "/api/enriched-notification", response);
        NotificationRepository repository(*m_fixture->client);
        QTEST(ids(runTask(repository.getAllNotifications())), "ids");
    }

    void offline() {
        // Nothing listens at this client's address.
        ApiClientSettings settings;
        settings.http.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api/"));
        ApiClient offline(*m_fixture->userStorage, settings);
        NotificationRepository repository(offline);
        QVERIFY(runTask(repository.getAllNotifications()).isEmpty());
        runTask(repository.markAsRead(QStringLiteral("1")));
        runTask(repository.markAllAsRead());
        runTask(repository.deleteReadNotifications());
    }

    void markRequests() {
        server().route("*", Match::Prefix, "/api/", FakeResponse::json(200, QByteArray(R"({"success":true})")));
        NotificationRepository repository(*m_fixture->client);
        runTask(repository.markAsRead(QStringLiteral("a/b 1")));
        runTask(repository.markAllAsRead());
        runTask(repository.deleteReadNotifications());
        const QList<RecordedRequest> requests = server().requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].target, QByteArray("/api/notification/a%2Fb%201"));
        QCOMPARE(requests[1].method, QByteArray("PUT"));
        QCOMPARE(requests[1].target, QByteArray("/api/enriched-notification/read-all"));
        QCOMPARE(requests[1].header("Authorization"), QByteArray("Bearer secret-token"));
        QCOMPARE(requests[1].header("Accept"), QByteArray("application/json"));
        QVERIFY(requests[1].body.isEmpty());
        QCOMPARE(requests[2].method, QByteArray("DELETE"));
        QCOMPARE(requests[2].target, QByteArray("/api/notification"));
        for (const RecordedRequest& request : requests)
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret-token"));
    }

    void markFailuresAreSwallowed() {
        server().route("*", Match::Prefix, "/api/", FakeResponse::json(500, QByteArray("{}")));
        NotificationRepository repository(*m_fixture->client);
        runTask(repository.markAsRead(QStringLiteral("1")));
        runTask(repository.markAsRead(QStringLiteral("..")));  // would reach another endpoint: not sent
        runTask(repository.markAllAsRead());
        runTask(repository.deleteReadNotifications());
        QCOMPARE(server().requestCount(), 3);
    }

    // --- the provider ---------------------------------------------------------------------

    void providerLoadsAtCreation() {
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, onlyPage(R"([{"id":"old","createdAt":1},{"id":"new","createdAt":9}])")));
        NotificationProvider provider(*m_fixture->client);
        QSignalSpy changed(&provider, &NotificationProvider::changed);
        QVERIFY(changed.wait());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(ids(provider.notifications()), (QStringList{"new", "old"}));
        QVERIFY(server().lastRequest().queryItems.size() == 2);
    }

    void providerWaitsForAToken() {
        m_fixture->signOut();
        server().clearRequests();
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, onlyPage(R"([{"id":"s","type":"SUPPORT","createdAt":1}])")));
        NotificationProvider provider(*m_fixture->client);
        QSignalSpy changed(&provider, &NotificationProvider::changed);
        QTest::qWait(200);
        QCOMPARE(server().requestCount(), 0);

        m_fixture->signIn(QStringLiteral("later-token"));
        QVERIFY(changed.wait());
        QCOMPARE(server().requestCount(), 1);
        QCOMPARE(server().lastRequest().header("Authorization"), QByteArray("Bearer later-token"));
        QCOMPARE(ids(provider.notifications()), QStringList{"s"});

        // The next user does not inherit this one's messages.
        m_fixture->signOut();
        QTRY_COMPARE(changed.size(), 2);
        QVERIFY(provider.notifications().isEmpty());
    }

    void filteredReloadKeepsMessages() {
        const auto provider = providerWith(
            R"([{"id":"s","type":"SUPPORT","createdAt":5},{"id":"t","type":"TELEGRAM","createdAt":4},
                {"id":"w","type":"WAITING","createdAt":3},{"id":"x","type":"TASK","createdAt":2},
                {"id":"u","type":"OTHER","createdAt":1}])");
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, onlyPage(R"([{"id":"x","type":"TASK","createdAt":2},
                                                     {"id":"n","type":"NEW_TASK","createdAt":6}])")));
        QSignalSpy changed(provider.get(), &NotificationProvider::changed);
        runTask(provider->loadNotifications(QStringLiteral("NEW_TASK")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(server().lastRequest().queryValue("type"), QStringLiteral("NEW_TASK"));
        QCOMPARE(ids(provider->notifications()), (QStringList{"n", "s", "t", "x"}));
    }

    void messagesListedAgainAreNotDoubled() {
        const auto provider = providerWith(R"([{"id":"s","type":"SUPPORT","createdAt":5,"read":false}])");
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, onlyPage(R"([{"id":"s","type":"SUPPORT","createdAt":5,"read":true}])")));
        runTask(provider->loadNotifications());
        QCOMPARE(ids(provider->notifications()), QStringList{"s"});
        QVERIFY(provider->notifications().first().isRead);
    }

    void failedLoadKeepsOnlyMessages() {
        const auto provider = providerWith(R"([{"id":"s","type":"CHAT","createdAt":1},{"id":"w","type":"WAITING"}])");
        server().on("GET", "/api/enriched-notification", FakeResponse::json(500, QByteArray("{}")));
        runTask(provider->loadNotifications());
        QCOMPARE(ids(provider->notifications()), QStringList{"s"});
    }

    void isoDatesSortLast() {
        const auto provider =
            providerWith(R"([{"id":"iso","createdAt":"2024-01-01T00:00:00Z"},{"id":"ms","createdAt":1700000000000}])");
        QCOMPARE(ids(provider->notifications()), (QStringList{"ms", "iso"}));
    }

    void newestLoadWins() {
        const auto provider = providerWith("[]");
        // The unfiltered answer is slow; the task tab's answer comes first and must stay.
        server().route("GET", Match::Exact, "/api/enriched-notification", [](const RecordedRequest& request) {
            if (request.queryValue("type").isEmpty())
                return FakeResponse::json(200, onlyPage(R"([{"id":"all","type":"WAITING"}])"))
                    .withDelay(std::chrono::milliseconds(300));
            return FakeResponse::json(200, onlyPage(R"([{"id":"task","type":"TASK"}])"));
        });
        QSignalSpy changed(provider.get(), &NotificationProvider::changed);
        provider->loadNotifications();
        runTask(provider->loadNotifications(QStringLiteral("NEW_TASK")));
        QCOMPARE(ids(provider->notifications()), QStringList{"task"});
        QTest::qWait(600);
        QCOMPARE(ids(provider->notifications()), QStringList{"task"});
        QCOMPARE(changed.size(), 1);
    }

    void markAsReadLocallyAlsoOnFailure_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("failed") << 500;
    }
    void markAsReadLocallyAlsoOnFailure() {
        QFETCH(int, status);
        const auto provider = providerWith(R"([{"id":"1","createdAt":2},{"id":"2","createdAt":1}])");
        server().route("GET", Match::Prefix, "/api/notification/", FakeResponse::json(status, QByteArray("{}")));
        QSignalSpy changed(provider.get(), &NotificationProvider::changed);
        runTask(provider->markAsRead(QStringLiteral("1")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(server().lastRequest().target, QByteArray("/api/notification/1"));
        QCOMPARE(ids(provider->notifications()), (QStringList{"1", "2"}));
        QVERIFY(provider->notifications()[0].isRead);
        QVERIFY(!provider->notifications()[1].isRead);
    }

    void markAllAsReadRereadsInServerOrder() {
        const auto provider = providerWith(R"([{"id":"s","type":"SUPPORT"}])");
        server().on("PUT", "/api/enriched-notification/read-all", FakeResponse::json(200, QByteArray("{}")));
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, onlyPage(R"([{"id":"a","createdAt":1,"read":true},
                                                     {"id":"b","createdAt":9,"read":true}])")));
        QSignalSpy changed(provider.get(), &NotificationProvider::changed);
        runTask(provider->markAllAsRead());
        QCOMPARE(changed.size(), 1);
        const QList<RecordedRequest> requests = server().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QByteArray("PUT"));
        QCOMPARE(requests[1].target, QByteArray("/api/enriched-notification?page=0&size=100"));
        QCOMPARE(ids(provider->notifications()), (QStringList{"a", "b"}));
    }

    void clearAllDropsReadAlsoOnFailure_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::newRow("accepted") << FakeResponse::json(200, QByteArray("{}"));
        QTest::newRow("failed") << FakeResponse::json(500, QByteArray("{}"));
        QTest::newRow("dropped") << FakeResponse::drop();
    }
    void clearAllDropsReadAlsoOnFailure() {
        QFETCH(FakeResponse, response);
        const auto provider = providerWith(
            R"([{"id":"1","read":true,"createdAt":3},{"id":"2","createdAt":2},{"id":"3","read":true,"createdAt":1}])");
        server().on("DELETE", "/api/notification", response);
        QSignalSpy changed(provider.get(), &NotificationProvider::changed);
        runTask(provider->clearAll());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(server().lastRequest().method, QByteArray("DELETE"));
        QCOMPARE(ids(provider->notifications()), QStringList{"2"});
    }

private:
    FakeHttpServer& server() { return m_fixture->server; }

    // A provider whose first load has given `content`.
    std::unique_ptr<NotificationProvider> providerWith(const char* content) {
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, onlyPage(content)));
        auto provider = std::make_unique<NotificationProvider>(*m_fixture->client);
        QSignalSpy changed(provider.get(), &NotificationProvider::changed);
        if (!changed.wait())
            qFatal("the provider's first load did not finish");
        server().clearRequests();
        server().clearRoutes();
        return provider;
    }

    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_GUILESS_MAIN(TestNotificationRepository)
#include "test_notification_repository.moc"
