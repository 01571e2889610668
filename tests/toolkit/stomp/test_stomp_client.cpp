#include "tests/support/stomp/fake_stomp_server.h"
#include "tests/toolkit/stomp/test_bytes.h"
#include "toolkit/stomp/stomp_client.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace toolkit::stomp;
using namespace std::chrono_literals;
using testsupport::FakeStompServer;

namespace {

constexpr auto kToken = "Bearer s3cr3t-t0ken";

StompClientOptions optionsFor(const FakeStompServer& server) {
    StompClientOptions options;
    options.url = server.url();
    options.handshakeHeaders = {{"Authorization", kToken}};
    options.connectHeaders = {{"Authorization", kToken}};
    options.reconnectDelay = 100ms;
    options.heartBeat = {0ms, 0ms};
    options.connectTimeout = 3000ms;
    options.disconnectTimeout = 300ms;
    return options;
}

struct Received {
    QList<StompFrame> frames;
    StompClient::MessageHandler handler() {
        return [this](const StompFrame& frame) { frames.append(frame); };
    }
};

// Log lines captured while a test runs.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log.append(message);
    g_previousHandler(type, context, message);
}

}  // namespace

class TestStompClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void connectSendsHandshakeAndConnectHeaders() {
        FakeStompServer server;
        StompClientOptions options = optionsFor(server);
        options.heartBeat = {1500ms, 2500ms};
        options.connectHeaders.append(std::pair<QString, QString>("host", "elsewhere"));
        StompClient client(options);
        QSignalSpy connected(&client, &StompClient::connected);

        QVERIFY(client.activate());
        QCOMPARE(client.state(), StompClient::State::Connecting);
        QTRY_COMPARE(connected.size(), 1);
        QVERIFY(client.isConnected());
        QVERIFY(client.isActive());

        QCOMPARE(server.handshakes().size(), 1);
        QCOMPARE(server.handshakes().first().url().path(), QStringLiteral("/ws"));
        QCOMPARE(server.handshakes().first().rawHeader("Authorization"), QByteArray(kToken));

        const QList<StompFrame> connects = server.frames("CONNECT");
        QCOMPARE(connects.size(), 1);
        const StompHeaders expected{
            {"accept-version", "1.2"}, {"host", "127.0.0.1"}, {"heart-beat", "1500,2500"}, {"Authorization", kToken}};
        QCOMPARE(connects.first().headers, expected);
        QCOMPARE(connected.first().first().value<StompFrame>().header(u"version"), QStringLiteral("1.2"));
    }

    void subscriptionReceivesItsMessages_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("json") << QByteArray(R"({"id":"7","message":"Yangi buyurtma"})");
        QTest::newRow("utf-8 text") << QByteArray("Oʻzbekcha xabar: Салом");
        QTest::newRow("NUL inside") << bytes("a\0b\0");
        QTest::newRow("empty") << QByteArray();
    }
    void subscriptionReceivesItsMessages() {
        QFETCH(QByteArray, body);
        FakeStompServer server;
        StompClient client(optionsFor(server));
        Received notifications;
        Received waitings;
        const QString first = client.subscribe("/topic/notifications/42", notifications.handler());
        const QString second = client.subscribe("/topic/waitings/42", waitings.handler(), {{"ack", "auto"}});
        QVERIFY(first != second);

        QVERIFY(client.activate());
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 2);
        const QList<StompFrame> subscribes = server.frames("SUBSCRIBE");
        QCOMPARE(subscribes[0].header(u"id"), first);
        QCOMPARE(subscribes[0].header(u"destination"), QStringLiteral("/topic/notifications/42"));
        QCOMPARE(subscribes[1].header(u"id"), second);
        QCOMPARE(subscribes[1].header(u"ack"), QStringLiteral("auto"));

        QCOMPARE(server.pushMessage("/topic/notifications/42", body, {{"content-type", "application/json"}}), 1);
        QTRY_COMPARE(notifications.frames.size(), 1);
        QCOMPARE(notifications.frames.first().body, body);
        QCOMPARE(notifications.frames.first().header(u"content-type"), QStringLiteral("application/json"));
        QCOMPARE(notifications.frames.first().header(u"destination"), QStringLiteral("/topic/notifications/42"));
        QVERIFY(waitings.frames.isEmpty());
    }

    void subscribeAndUnsubscribeWhileConnected() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);

        Received received;
        const QString id = client.subscribe("/topic/a", received.handler());
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 1);
        QCOMPARE(server.pushMessage("/topic/a", "one"), 1);
        QTRY_COMPARE(received.frames.size(), 1);

        client.unsubscribe(id);
        client.unsubscribe("no-such-id");
        QTRY_COMPARE(server.frames("UNSUBSCRIBE").size(), 1);
        QCOMPARE(server.frames("UNSUBSCRIBE").first().header(u"id"), id);
        QCOMPARE(server.pushMessage("/topic/a", "two"), 0);
    }

    void messagesForAnEndedSubscriptionAreIgnored() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        Received received;
        const QString id = client.subscribe("/topic/a", received.handler());
        QVERIFY(client.activate());
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 1);
        // The server's frame crosses the client's UNSUBSCRIBE on the wire.
        QCOMPARE(server.pushMessage("/topic/a", "late"), 1);
        client.unsubscribe(id);
        Received later;
        client.subscribe("/topic/b", later.handler());
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 2);
        QCOMPARE(server.pushMessage("/topic/b", "b"), 1);
        QTRY_COMPARE(later.frames.size(), 1);
        QVERIFY(received.frames.isEmpty());
    }

    void sendCarriesDestinationHeadersAndBody() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QVERIFY(!client.send("/app/early", "dropped"));
        QVERIFY(client.activate());
        QVERIFY(!client.send("/app/early", "dropped"));
        QTRY_COMPARE(connected.size(), 1);

        const QByteArray body(R"({"state":"online","at":1700000000000})");
        QVERIFY(client.send("/app/tg/presence/5/9", body, {{"content-type", "application/json"}, {"note", "a:b\nc"}}));
        QTRY_COMPARE(server.frames("SEND").size(), 1);
        const StompFrame sent = server.frames("SEND").first();
        QCOMPARE(sent.header(u"destination"), QStringLiteral("/app/tg/presence/5/9"));
        QCOMPARE(sent.header(u"content-type"), QStringLiteral("application/json"));
        QCOMPARE(sent.header(u"note"), QStringLiteral("a:b\nc"));
        QCOMPARE(sent.body, body);
    }

    void binaryBodyArrivesUnchanged() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        const QByteArray body("\xff\xfe\x00\x80", 4);
        QVERIFY(client.send("/app/bytes", body));
        QTRY_COMPARE(server.frames("SEND").size(), 1);
        QCOMPARE(server.frames("SEND").first().body, body);
    }

    void serverDropReconnectsAndRestoresSubscriptions() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        Received kept;
        Received ended;
        const QString keptId = client.subscribe("/topic/kept", kept.handler());
        const QString endedId = client.subscribe("/topic/ended", ended.handler());
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        client.unsubscribe(endedId);
        QTRY_COMPARE(server.frames("UNSUBSCRIBE").size(), 1);

        server.dropAll();
        QTRY_COMPARE(lost.size(), 1);
        QCOMPARE(client.state(), StompClient::State::Reconnecting);
        QVERIFY(client.isActive());
        QVERIFY(!client.send("/app/x", "while away"));
        QTRY_COMPARE(connected.size(), 2);

        QCOMPARE(server.frames("CONNECT").size(), 2);
        QCOMPARE(server.handshakes().size(), 2);
        QCOMPARE(server.handshakes().last().rawHeader("Authorization"), QByteArray(kToken));
        QCOMPARE(server.frames("CONNECT").last().header(u"Authorization"), QString::fromLatin1(kToken));
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 3);
        const StompFrame restored = server.frames("SUBSCRIBE").last();
        QCOMPARE(restored.header(u"id"), keptId);
        QCOMPARE(restored.header(u"destination"), QStringLiteral("/topic/kept"));

        QCOMPARE(server.pushMessage("/topic/kept", "after"), 1);
        QCOMPARE(server.pushMessage("/topic/ended", "after"), 0);
        QTRY_COMPARE(kept.frames.size(), 1);
        QCOMPARE(kept.frames.first().body, QByteArray("after"));
        QCOMPARE(lost.size(), 1);
        QVERIFY(ended.frames.isEmpty());
    }

    void refusedConnectIsReportedAndRetried() {
        FakeStompServer server;
        server.setRejectConnect("Invalid token");
        StompClient client(optionsFor(server));
        QSignalSpy errors(&client, &StompClient::stompError);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QSignalSpy connected(&client, &StompClient::connected);
        QVERIFY(client.activate());

        QTRY_VERIFY(errors.size() >= 1);
        const StompFrame error = errors.first().first().value<StompFrame>();
        QCOMPARE(error.header(u"message"), QStringLiteral("Invalid token"));
        QCOMPARE(error.body, QByteArray("Invalid token"));
        QTRY_VERIFY(lost.size() >= 1);
        QTRY_VERIFY(server.frames("CONNECT").size() >= 2);
        QCOMPARE(connected.size(), 0);

        server.setRejectConnect({});
        QTRY_COMPARE(connected.size(), 1);
        QVERIFY(client.isConnected());
    }

    // A server that refuses with ERROR and leaves the socket open: the attempt ends on the
    // ERROR, not on the connect time-out.
    void errorBeforeConnectedEndsTheAttempt() {
        FakeStompServer server;
        server.setRejectConnect("Invalid token");
        server.setRejectLeavesOpen(true);
        StompClientOptions options = optionsFor(server);
        options.connectTimeout = 600s;
        StompClient client(options);
        QSignalSpy errors(&client, &StompClient::stompError);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QVERIFY(client.activate());

        QTRY_COMPARE(lost.size(), 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(lost.first().first().toString(), QStringLiteral("the server refused the connection: Invalid token"));
        QCOMPARE(client.state(), StompClient::State::Reconnecting);
        QTRY_COMPARE(server.frames("CONNECT").size(), 2);
        // The client closed every refused socket itself.
        client.deactivate();
        QTRY_COMPARE(server.openConnections(), 0);
    }

    void unreachableServerIsRetried() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();

        StompClientOptions options;
        options.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port));
        options.reconnectDelay = 50ms;
        // Far longer than the test may run: the refusal itself must end the attempt.
        options.connectTimeout = 600s;
        StompClient client(options);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QSignalSpy socketErrors(&client, &StompClient::webSocketError);
        QVERIFY(client.activate());
        QTRY_VERIFY(lost.size() >= 2);
        QVERIFY(socketErrors.size() >= 1);
        client.deactivate();
        QCOMPARE(client.state(), StompClient::State::Inactive);
    }

    void errorFrameWhileConnectedIsReported() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy errors(&client, &StompClient::stompError);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        server.sendError("Destination refused", "no access to /topic/x");
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().value<StompFrame>().body, QByteArray("no access to /topic/x"));
        QVERIFY(client.isConnected());
    }

    void heartBeatsAreSentAtTheAgreedInterval() {
        FakeStompServer server;
        server.setHeartBeat(0, 40);
        StompClientOptions options = optionsFor(server);
        options.heartBeat = {20ms, 0ms};
        StompClient client(options);
        QSignalSpy connected(&client, &StompClient::connected);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        QCOMPARE(client.negotiatedHeartBeat(), (HeartBeat{40ms, 0ms}));
        QTRY_VERIFY(server.heartBeatsReceived() >= 3);
    }

    void silentServerCountsAsLost() {
        FakeStompServer server;
        server.setHeartBeat(100, 0);
        StompClientOptions options = optionsFor(server);
        options.heartBeat = {0ms, 100ms};
        StompClient client(options);
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        QCOMPARE(client.negotiatedHeartBeat(), (HeartBeat{0ms, 100ms}));

        // Heart-beats alone keep an idle connection up.
        QTest::qWait(600);
        QCOMPARE(lost.size(), 0);

        QObject::connect(&client, &StompClient::connectionLost, &server, [&server] { server.setSilent(false); });
        server.setSilent(true);
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(lost.first().first().toString().contains(u"heart-beat"));
        QTRY_COMPARE(connected.size(), 2);
        QCOMPARE(server.frames("CONNECT").size(), 2);
    }

    void unansweredConnectTimesOut() {
        FakeStompServer server;
        server.setSilent(true);
        StompClientOptions options = optionsFor(server);
        options.connectTimeout = 150ms;
        StompClient client(options);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QVERIFY(client.activate());
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(lost.first().first().toString().contains(u"timed out"));
        QTRY_VERIFY(server.frames("CONNECT").size() >= 2);
        QTRY_COMPARE(server.openConnections(), 1);
    }

    void cleanDisconnectWaitsForTheReceipt() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy disconnected(&client, &StompClient::disconnected);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QSignalSpy closed(&server, &FakeStompServer::connectionClosed);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);

        client.deactivate();
        QCOMPARE(client.state(), StompClient::State::Disconnecting);
        QVERIFY(!client.isActive());
        QVERIFY(!client.send("/app/x", "after deactivate"));
        client.deactivate();
        QTRY_COMPARE(disconnected.size(), 1);
        QCOMPARE(client.state(), StompClient::State::Inactive);
        QCOMPARE(server.frames("DISCONNECT").size(), 1);
        QVERIFY(server.frames("DISCONNECT").first().hasHeader(u"receipt"));
        QTRY_COMPARE(closed.size(), 1);

        // Several reconnect delays: no new attempt once deactivated.
        QTest::qWait(400);
        QCOMPARE(server.frames("CONNECT").size(), 1);
        QCOMPARE(lost.size(), 0);
        QCOMPARE(server.frames("SEND").size(), 0);
    }

    void disconnectWithoutReceiptClosesAfterTheWait() {
        FakeStompServer server;
        server.setSendReceipts(false);
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy disconnected(&client, &StompClient::disconnected);
        QSignalSpy closed(&server, &FakeStompServer::connectionClosed);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);

        client.deactivate();
        QTRY_COMPARE(client.state(), StompClient::State::Inactive);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(disconnected.size(), 0);
        QCOMPARE(server.frames("DISCONNECT").size(), 1);
    }

    // A broker that closes the socket on DISCONNECT without a receipt.
    void socketClosedAfterDisconnectCountsAsDisconnected() {
        FakeStompServer server;
        server.setSendReceipts(false);
        server.setCloseOnDisconnect(true);
        StompClientOptions options = optionsFor(server);
        options.disconnectTimeout = 600s;
        StompClient client(options);
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy disconnected(&client, &StompClient::disconnected);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);

        client.deactivate();
        QCOMPARE(client.state(), StompClient::State::Disconnecting);
        QTRY_COMPARE(disconnected.size(), 1);
        QCOMPARE(client.state(), StompClient::State::Inactive);
        QCOMPARE(lost.size(), 0);
        QTest::qWait(300);
        QCOMPARE(server.frames("CONNECT").size(), 1);
    }

    // Frames that cannot be written are refused, not sent and not thrown at the caller.
    void unwritableFramesAreNotSent() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);

        QCOMPARE(client.subscribe(QStringLiteral("/topic/a") + QChar(0) + QStringLiteral("b"), {}), QString());
        QVERIFY(!client.send("/app/x", "body", {{QStringLiteral("note"), QString(QChar(0xD800))}}));
        QVERIFY(client.send("/app/x", "after"));
        QTRY_COMPARE(server.frames("SEND").size(), 1);
        QCOMPARE(server.frames("SEND").first().body, QByteArray("after"));
        QCOMPARE(server.frames("SUBSCRIBE").size(), 0);
        QVERIFY(client.isConnected());
    }

    void deactivateWhileWaitingToReconnect() {
        FakeStompServer server;
        StompClientOptions options = optionsFor(server);
        options.reconnectDelay = 150ms;
        StompClient client(options);
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        server.dropAll();
        QTRY_COMPARE(lost.size(), 1);
        client.deactivate();
        QCOMPARE(client.state(), StompClient::State::Inactive);
        QTest::qWait(500);
        QCOMPARE(server.handshakes().size(), 1);

        // Activating again starts over, subscriptions included.
        client.subscribe("/topic/again", [](const StompFrame&) {});
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 2);
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 1);
    }

    void deactivateFromAHandlerStopsDelivery() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        int calls = 0;
        client.subscribe("/topic/a", [&](const StompFrame&) {
            ++calls;
            client.deactivate();
        });
        QVERIFY(client.activate());
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 1);
        // Two frames in one WebSocket message.
        server.sendRaw({encodeFrame({"MESSAGE", {{"subscription", "sub-0"}, {"destination", "/topic/a"}}, "1"}) +
                        encodeFrame({"MESSAGE", {{"subscription", "sub-0"}, {"destination", "/topic/a"}}, "2"})});
        QTRY_COMPARE(client.state(), StompClient::State::Inactive);
        QCOMPARE(calls, 1);
    }

    void framesSplitAcrossMessages() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        Received received;
        client.subscribe("/topic/a", received.handler());
        QVERIFY(client.activate());
        QTRY_COMPARE(server.frames("SUBSCRIBE").size(), 1);
        server.sendRaw({"MESSAGE\nsubscription:sub-0\ndes", bytes("tination:/topic/a\ncontent-length:3\n\nx\0"),
                        bytes("y\0\n\nMESSAGE\nsubscription:sub-0\n\nz\0")});
        QTRY_COMPARE(received.frames.size(), 2);
        QCOMPARE(received.frames[0].body, bytes("x\0y"));
        QCOMPARE(received.frames[1].body, QByteArray("z"));
    }

    void malformedFrameDropsTheConnection() {
        FakeStompServer server;
        StompClient client(optionsFor(server));
        QSignalSpy connected(&client, &StompClient::connected);
        QSignalSpy lost(&client, &StompClient::connectionLost);
        QVERIFY(client.activate());
        QTRY_COMPARE(connected.size(), 1);
        server.sendRaw({bytes("MESSAGE\nbad\\escape:x\n\n\0")});
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(lost.first().first().toString().contains(u"protocol error"));
        QTRY_COMPARE(connected.size(), 2);
    }

    void headersThatWouldInjectAreRefused_data() {
        QTest::addColumn<StompHeaders>("connectHeaders");
        QTest::addColumn<QByteArray>("handshakeValue");
        QTest::newRow("line feed in a CONNECT header")
            << StompHeaders{{"Authorization", "Bearer x\nlogin:admin"}} << QByteArray("Bearer x");
        QTest::newRow("line break in a handshake header")
            << StompHeaders{{"Authorization", "Bearer x"}} << QByteArray("Bearer x\r\nX-Other: 1");
    }
    void headersThatWouldInjectAreRefused() {
        QFETCH(StompHeaders, connectHeaders);
        QFETCH(QByteArray, handshakeValue);
        FakeStompServer server;
        StompClientOptions options = optionsFor(server);
        options.connectHeaders = connectHeaders;
        options.handshakeHeaders = {{"Authorization", handshakeValue}};
        StompClient client(options);
        QSignalSpy states(&client, &StompClient::stateChanged);
        QVERIFY(!client.activate());
        QCOMPARE(client.state(), StompClient::State::Inactive);
        QCOMPARE(states.size(), 0);
        QTest::qWait(100);
        QCOMPARE(server.handshakes().size(), 0);
    }

    void droppingAConnectedClientSendsDisconnect() {
        FakeStompServer server;
        auto client = std::make_unique<StompClient>(optionsFor(server));
        QSignalSpy connected(client.get(), &StompClient::connected);
        QVERIFY(client->activate());
        QTRY_COMPARE(connected.size(), 1);
        client.reset();
        QTRY_COMPARE(server.frames("DISCONNECT").size(), 1);
    }

    void credentialsNeverReachTheLog() {
        QLoggingCategory::setFilterRules(QStringLiteral("kavsar.stomp.debug=true"));
        g_log.clear();
        g_previousHandler = qInstallMessageHandler(captureLog);
        {
            FakeStompServer server;
            server.setRejectConnect("bad");
            StompClient client(optionsFor(server));
            QSignalSpy lost(&client, &StompClient::connectionLost);
            QSignalSpy connected(&client, &StompClient::connected);
            QVERIFY(client.activate());
            QTRY_VERIFY(lost.size() >= 1);
            server.setRejectConnect({});
            QTRY_COMPARE(connected.size(), 1);
            client.deactivate();
            QTRY_COMPARE(client.state(), StompClient::State::Inactive);
        }
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::setFilterRules(QString());

        QVERIFY(g_log.filter(u"CONNECT").size() >= 1);
        QVERIFY(g_log.filter(u"Authorization").size() >= 1);
        QCOMPARE(g_log.filter(u"s3cr3t").size(), 0);
    }
};

int runStompClientTests(int argc, char** argv) {
    TestStompClient test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stomp_client.moc"
