// The live notification socket against the fake STOMP server on 127.0.0.1.

#include "shell/notifications/app_notification.h"
#include "shell/notifications/notification_socket_service.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "tests/support/stomp/fake_stomp_server.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using testsupport::FakeStompServer;

namespace {

QStringList destinations(const QList<toolkit::stomp::StompFrame>& frames) {
    QStringList result;
    for (const auto& frame : frames)
        result.append(frame.header(u"destination"));
    return result;
}

}  // namespace

class TestNotificationSocket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("live-token"));
        m_stomp = std::make_unique<FakeStompServer>();
        m_notifications.clear();
        m_waitings.clear();
    }
    void cleanup() {
        m_service.reset();
        m_stomp.reset();
        m_fixture.reset();
    }

    void endpointOfTheDeployment() {
        // The tests' REST base is https://127.0.0.1:9/api/.
        NotificationSocketService service(*m_fixture->client);
        QCOMPARE(service.endpoint(), QUrl(QStringLiteral("wss://127.0.0.1:9/ws")));
    }

    void noTokenNoConnection() {
        m_fixture->signOut();
        makeService();
        runTask(m_service->connect(notificationSink(), QStringLiteral("u1")));
        QVERIFY(!m_service->isActive());
        QTest::qWait(300);
        QCOMPARE(m_stomp->handshakes().size(), 0);
        m_service->disconnect();
        m_service->disconnect();
        QCOMPARE(m_stomp->openConnections(), 0);
    }

    void subscribesPerUser_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("withWaitings");
        QTest::addColumn<QStringList>("topics");
        QTest::newRow("notifications only") << "u1" << false << QStringList{"/topic/notifications/u1"};
        QTest::newRow("with order updates")
            << "u1" << true << QStringList{"/topic/notifications/u1", "/topic/waitings/u1"};
        QTest::newRow("empty user id") << "" << false << QStringList{"/topic/notifications/"};
    }
    void subscribesPerUser() {
        QFETCH(QString, userId);
        QFETCH(bool, withWaitings);
        QFETCH(QStringList, topics);
        connectService(userId, withWaitings);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), topics.size());
        QCOMPARE(destinations(m_stomp->frames("SUBSCRIBE")), topics);
    }

    void sendsTheTokenInBothHeaderSets() {
        connectService(QStringLiteral("u1"), false);
        QTRY_COMPARE(m_stomp->frames("CONNECT").size(), 1);
        const toolkit::stomp::StompFrame connect = m_stomp->frames("CONNECT").first();
        QCOMPARE(connect.header(u"Authorization"), QStringLiteral("Bearer live-token"));
        QCOMPARE(connect.header(u"heart-beat"), QStringLiteral("10000,10000"));
        QCOMPARE(m_stomp->handshakes().size(), 1);
        QCOMPARE(m_stomp->handshakes().first().rawHeader("Authorization"), QByteArray("Bearer live-token"));
        QCOMPARE(m_stomp->handshakes().first().url().path(), QStringLiteral("/ws"));
    }

    void deliversNotificationObjects() {
        connectService(QStringLiteral("u1"), false);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 1);
        const QString topic = QStringLiteral("/topic/notifications/u1");
        QCOMPARE(m_stomp->pushMessage(topic, "not json"), 1);
        QCOMPARE(m_stomp->pushMessage(topic, "[1,2]"), 1);
        QCOMPARE(m_stomp->pushMessage(topic, ""), 1);
        QCOMPARE(m_stomp->pushMessage(topic, R"({"id":5,"name":"Yangi task","type":"NEW_TASK","relatedId":9})"), 1);
        QTRY_COMPARE(m_notifications.size(), 1);
        const AppNotification notification = AppNotification::fromJson(m_notifications.first());
        QCOMPARE(notification.id, QStringLiteral("5"));
        QCOMPARE(notification.type, NotificationType::task);
        QCOMPARE(notification.taskId, std::optional<QString>(QStringLiteral("9")));
        // Another user's topic does not reach this one.
        QCOMPARE(m_stomp->pushMessage(QStringLiteral("/topic/notifications/u2"), R"({"id":6})"), 0);
    }

    void deliversOrderObjectsOnly() {
        connectService(QStringLiteral("u1"), true);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 2);
        const QString topic = QStringLiteral("/topic/waitings/u1");
        m_stomp->pushMessage(topic, R"([{"id":1}])");
        m_stomp->pushMessage(topic, R"({"id":"w1","status":"NEW"})");
        QTRY_COMPARE(m_waitings.size(), 1);
        QCOMPARE(toolkit::json::toBytes(m_waitings.first()), QByteArray(R"({"id":"w1","status":"NEW"})"));
        QVERIFY(m_notifications.isEmpty());
    }

    void reconnectsWithItsSubscriptions() {
        connectService(QStringLiteral("u7"), true);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 2);
        m_stomp->dropAll();
        QTRY_COMPARE_WITH_TIMEOUT(m_stomp->frames("CONNECT").size(), 2, 15000);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 4);
        QCOMPARE(destinations(m_stomp->frames("SUBSCRIBE")).mid(2),
                 (QStringList{"/topic/notifications/u7", "/topic/waitings/u7"}));
        QCOMPARE(m_stomp->handshakes().last().rawHeader("Authorization"), QByteArray("Bearer live-token"));
        m_stomp->pushMessage(QStringLiteral("/topic/notifications/u7"), R"({"id":"after"})");
        QTRY_COMPARE(m_notifications.size(), 1);
    }

    void disconnectEndsCleanly() {
        connectService(QStringLiteral("u1"), false);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 1);
        m_service->disconnect();
        QVERIFY(!m_service->isActive());
        QTRY_COMPARE(m_stomp->frames("DISCONNECT").size(), 1);
        QTRY_COMPARE(m_stomp->openConnections(), 0);
        m_service->disconnect();
        QCOMPARE(m_stomp->pushMessage(QStringLiteral("/topic/notifications/u1"), R"({"id":1})"), 0);
        QTest::qWait(200);
        QVERIFY(m_notifications.isEmpty());
    }

    void signOutDisconnects() {
        connectService(QStringLiteral("u1"), false);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 1);
        m_fixture->signOut();
        QVERIFY(!m_service->isActive());
        QTRY_COMPARE(m_stomp->frames("DISCONNECT").size(), 1);
        QTRY_COMPARE(m_stomp->openConnections(), 0);
    }

    void droppingTheServiceDisconnects() {
        connectService(QStringLiteral("u1"), false);
        QTRY_COMPARE(m_stomp->frames("SUBSCRIBE").size(), 1);
        m_service.reset();
        QTRY_COMPARE(m_stomp->frames("DISCONNECT").size(), 1);
        QTRY_COMPARE(m_stomp->openConnections(), 0);
    }

    void disconnectRightAfterConnect() {
        makeService();
        QCoro::Task<void> connecting = m_service->connect(notificationSink(), QStringLiteral("u1"));
        m_service->disconnect();
        runTask(std::move(connecting));
        QVERIFY(!m_service->isActive());
        QTest::qWait(300);
        QTRY_COMPARE(m_stomp->openConnections(), 0);
    }

    void refusedConnectIsRetried() {
        m_stomp->setRejectConnect(QStringLiteral("bad token"));
        connectService(QStringLiteral("u1"), false);
        QTRY_COMPARE(m_stomp->frames("CONNECT").size(), 1);
        m_stomp->setRejectConnect(QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_stomp->frames("SUBSCRIBE").size(), 1, 15000);
        QVERIFY(m_service->isActive());
    }

private:
    void makeService() { m_service = std::make_unique<NotificationSocketService>(*m_fixture->client, m_stomp->url()); }

    NotificationSocketService::MessageCallback notificationSink() {
        return [this](const boost::json::object& message) { m_notifications.append(message); };
    }

    void connectService(const QString& userId, bool withWaitings) {
        makeService();
        NotificationSocketService::MessageCallback onWaiting;
        if (withWaitings)
            onWaiting = [this](const boost::json::object& message) { m_waitings.append(message); };
        runTask(m_service->connect(notificationSink(), userId, onWaiting));
        QVERIFY(m_service->isActive());
    }

    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<FakeStompServer> m_stomp;
    std::unique_ptr<NotificationSocketService> m_service;
    QList<boost::json::object> m_notifications;
    QList<boost::json::object> m_waitings;
};

KAVSAR_TEST_GUILESS_MAIN(TestNotificationSocket)
#include "test_notification_socket.moc"
