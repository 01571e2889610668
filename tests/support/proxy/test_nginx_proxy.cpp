#include "support/proxy/nginx_proxy.h"

#include "support/http/fake_http_server.h"
#include "support/main/test_main.h"
#include "tests/support/stomp/fake_stomp_server.h"
#include "toolkit/stomp/stomp_client.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>

using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

struct Answer {
    bool finished = false;
    int status = 0;
    QByteArray contentEncoding;
    QByteArray body;
};

Answer fetch(QNetworkAccessManager& network, const QByteArray& method, const QUrl& url, const QByteArray& body = {},
             const QByteArray& acceptEncoding = {}) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    // Named by the caller, Qt hands the body over as it came instead of unpacking it.
    if (!acceptEncoding.isEmpty())
        request.setRawHeader("Accept-Encoding", acceptEncoding);
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
    Answer answer;
    answer.finished = QTest::qWaitFor([&] { return reply->isFinished(); }, 15000);
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentEncoding = reply->rawHeader("Content-Encoding");
    answer.body = reply->readAll();
    return answer;
}

// The shop's answer, long enough for nginx to compress it.
QByteArray itemsJson() {
    QByteArray items = "[";
    for (int i = 0; i < 40; ++i)
        items += QByteArray(i == 0 ? "" : ",") + R"({"id":"item-)" + QByteArray::number(i) + R"(","name":"Non"})";
    return items + ']';
}

bool refusesConnections(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return !socket.waitForConnected(3000) && socket.error() == QAbstractSocket::ConnectionRefusedError;
}

}  // namespace

class TestNginxProxy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->on("GET", QStringLiteral("/api/items"), FakeResponse::json(200, itemsJson()));
        m_server->on("POST", QStringLiteral("/api/echo"),
                     [](const RecordedRequest& request) { return FakeResponse::json(200, request.body); });
    }

    void cleanup() { m_server.reset(); }

    void passesRequestsOnOverOneKeptConnection() {
        NginxProxy proxy(m_server->port());
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        QNetworkAccessManager network;
        for (int i = 0; i < 3; ++i) {
            const Answer answer = fetch(network, "GET", proxy.url(QStringLiteral("/api/items?name=a%2Bb")));
            QVERIFY(answer.finished);
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.body, itemsJson());
        }
        QCOMPARE(m_server->requestCount(), 3);
        for (const RecordedRequest& request : m_server->requests()) {
            QCOMPARE(request.requestLine, QByteArray("GET /api/items?name=a%2Bb HTTP/1.1"));
            QVERIFY(request.header("Connection").isEmpty());
        }
        QCOMPARE(m_server->connectionCount(), 1);
    }

    void compressesJsonAnswers() {
        NginxProxy proxy(m_server->port());
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        QNetworkAccessManager network;
        const Answer answer = fetch(network, "GET", proxy.url(QStringLiteral("/api/items")), {}, "gzip");
        QVERIFY(answer.finished);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.contentEncoding, QByteArray("gzip"));
        QVERIFY(answer.body.startsWith("\x1f\x8b"));
        QVERIFY(answer.body.size() < itemsJson().size());
    }

    void answers504ItselfWhenTheServerIsSlowerThanItsReadTimeout() {
        m_server->on("POST", QStringLiteral("/api/slow"), FakeResponse::json(200, QByteArray("{}")).withDelay(5s));
        NginxSettings settings;
        settings.proxyReadTimeout = 300ms;
        NginxProxy proxy(m_server->port(), settings);
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        QNetworkAccessManager network;
        QElapsedTimer clock;
        clock.start();
        const Answer answer = fetch(network, "POST", proxy.url(QStringLiteral("/api/slow")), "{}");
        QVERIFY(answer.finished);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(answer.status, 504);
        QVERIFY2(answer.body.contains("<title>504 Gateway Time-out</title>") && answer.body.contains("nginx"),
                 answer.body.constData());
        // A write is never sent a second time by the proxy.
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(proxy.waitForLoggedRequests(1));
        const QList<ProxiedRequest> log = proxy.accessLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].method, QByteArray("POST"));
        QCOMPARE(log[0].target, QByteArray("/api/slow"));
        QCOMPARE(log[0].status, 504);
        QCOMPARE(log[0].upstreamStatus, QByteArray("504"));
        QVERIFY2(proxy.errorLog().contains(QLatin1String("upstream timed out")), qPrintable(proxy.errorLog()));
    }

    void closesAConnectionAfterItsKeepaliveRequests() {
        NginxSettings settings;
        settings.keepaliveRequests = 2;
        NginxProxy proxy(m_server->port(), settings);
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        QTcpSocket socket;
        QByteArray received;
        bool closed = false;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
        socket.connectToHost(QHostAddress::LocalHost, proxy.port());
        QVERIFY(socket.waitForConnected(5000));
        const QByteArray request = "GET /api/items HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        socket.write(request + request + request);
        QVERIFY2(QTest::qWaitFor([&] { return closed; }, 10000), received.constData());
        QCOMPARE(received.count("HTTP/1.1 200 OK"), 2);
        QCOMPARE(received.count("Connection: close"), 1);
        QCOMPARE(m_server->requestCount(), 2);
        // nginx may still be waiting for the rest of the client's data before it writes its log.
        socket.abort();
        QVERIFY(proxy.waitForLoggedRequests(2));
        const QList<ProxiedRequest> log = proxy.accessLog();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].connection, log[1].connection);
        QCOMPARE(log[1].requestOnConnection, 2);
    }

    void refusesABodyOverItsLimit() {
        NginxSettings settings;
        settings.clientMaxBodySize = "1k";
        NginxProxy proxy(m_server->port(), settings);
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        QNetworkAccessManager network;
        const QByteArray small = '"' + QByteArray(500, 'a') + '"';
        const Answer passed = fetch(network, "POST", proxy.url(QStringLiteral("/api/echo")), small);
        QCOMPARE(passed.status, 200);
        QCOMPARE(passed.body, small);
        const Answer refused =
            fetch(network, "POST", proxy.url(QStringLiteral("/api/echo")), '"' + QByteArray(4096, 'a') + '"');
        QCOMPARE(refused.status, 413);
        QCOMPARE(m_server->requestCount(), 1);
    }

    void isStoppedByItsPidWhenItGoes() {
        qint64 pid = 0;
        quint16 port = 0;
        {
            NginxProxy proxy(m_server->port());
            QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
            pid = proxy.pid();
            port = proxy.port();
            QVERIFY(pid > 0);
            QCOMPARE(::kill(pid_t(pid), 0), 0);
        }
        errno = 0;
        QCOMPARE(::kill(pid_t(pid), 0), -1);
        QCOMPARE(errno, ESRCH);
        QVERIFY(refusesConnections(port));
    }

    // "/ws" reaches the WebSocket server through the upgrade; a fast stop ends the open
    // WebSocket at once, and nginx comes back on its port with a new pid, where the client
    // connects again.
    void passesWebSocketsOnAndComesBackAfterARestart() {
        testsupport::FakeStompServer stomp;
        NginxSettings settings;
        settings.webSocketUpstreamPort = quint16(stomp.url().port());
        NginxProxy proxy(m_server->port(), settings);
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        QCOMPARE(proxy.webSocketUrl(), QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(proxy.port())));
        toolkit::stomp::StompClientOptions options;
        options.url = proxy.webSocketUrl();
        options.reconnectDelay = 300ms;
        toolkit::stomp::StompClient client(options);
        QList<QByteArray> received;
        client.subscribe(QStringLiteral("/topic/t"),
                         [&received](const toolkit::stomp::StompFrame& frame) { received << frame.body; });
        int connections = 0;
        int losses = 0;
        QObject::connect(&client, &toolkit::stomp::StompClient::connected, [&connections] { ++connections; });
        QObject::connect(&client, &toolkit::stomp::StompClient::connectionLost, [&losses] { ++losses; });
        QVERIFY(client.activate());
        QTRY_COMPARE_WITH_TIMEOUT(stomp.frames(QStringLiteral("SUBSCRIBE")).size(), qsizetype(1), 10000);
        QCOMPARE(stomp.handshakes().constLast().url().path(), QStringLiteral("/ws"));
        QCOMPARE(stomp.pushMessage(QStringLiteral("/topic/t"), "before"), 1);
        QTRY_COMPARE(received, QList<QByteArray>{"before"});

        const qint64 firstPid = proxy.pid();
        const quint16 port = proxy.port();
        QElapsedTimer clock;
        clock.start();
        proxy.stop(NginxProxy::Shutdown::fast);
        QVERIFY(!proxy.isRunning());
        // Well inside the graceful stop's grace: nginx ended the WebSocket itself.
        QVERIFY(clock.elapsed() < 4000);
        errno = 0;
        QCOMPARE(::kill(pid_t(firstPid), 0), -1);
        QCOMPARE(errno, ESRCH);
        QTRY_COMPARE(losses, 1);
        QTRY_COMPARE(stomp.openConnections(), 0);
        QVERIFY(refusesConnections(port));

        QVERIFY2(proxy.startAgain(), qPrintable(proxy.failure()));
        QCOMPARE(proxy.port(), port);
        QVERIFY(proxy.pid() != firstPid);
        QTRY_COMPARE_WITH_TIMEOUT(stomp.frames(QStringLiteral("SUBSCRIBE")).size(), qsizetype(2), 10000);
        QCOMPARE(connections, 2);
        QCOMPARE(stomp.pushMessage(QStringLiteral("/topic/t"), "after"), 1);
        QTRY_COMPARE(received, (QList<QByteArray>{"before", "after"}));
        client.deactivate();
        // The connection after the restart went through nginx: it logs it once it ended, as an
        // upgrade (the one a fast stop cut off is never logged).
        QTRY_VERIFY_WITH_TIMEOUT(!proxy.accessLog().isEmpty(), 10000);
        for (const ProxiedRequest& request : proxy.accessLog()) {
            QCOMPARE(request.target, QByteArray("/ws"));
            QCOMPARE(request.status, 101);
        }
    }

    void saysWhenNginxIsNotInstalled() {
        NginxSettings settings;
        settings.program = QStringLiteral("/nonexistent/nginx");
        NginxProxy proxy(m_server->port(), settings);
        QVERIFY(!proxy.start());
        QVERIFY2(proxy.failure().contains(QLatin1String("/nonexistent/nginx")) &&
                     proxy.failure().contains(QLatin1String("scripts/setup")),
                 qPrintable(proxy.failure()));
    }

private:
    std::unique_ptr<FakeHttpServer> m_server;
};

KAVSAR_TEST_GUILESS_MAIN(TestNginxProxy)
#include "test_nginx_proxy.moc"
