#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "toolkit/json/json.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <tuple>

using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

struct RawAnswer {
    QByteArray bytes;
    bool closed = false;
};

// Writes `request` on a fresh connection and collects what comes back until `answers`
// complete answers have arrived, the server closes, or the wait is over.
RawAnswer exchange(quint16 port, const QByteArray& request, int answers = 1, int waitMs = 3000) {
    QTcpSocket socket;
    RawAnswer answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer.bytes += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { answer.closed = true; });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000))
        return answer;
    socket.write(request);
    // Whether the answers came is for the caller to judge from what arrived.
    std::ignore = QTest::qWaitFor([&] { return answer.closed || answer.bytes.count("HTTP/1.1 ") >= answers; }, waitMs);
    // Let the body of the last answer arrive.
    std::ignore = QTest::qWaitFor([&] { return answer.closed; }, 100);
    socket.disconnect();
    return answer;
}

// Finishes well after the time-out its test gives runTask, then writes a result that does
// not fit a small buffer, as a real answer would.
QCoro::Task<QString> lateAnswer(std::shared_ptr<bool> finished) {
    co_await QCoro::sleepFor(150ms);
    *finished = true;
    co_return QString(4096, u'x');
}

QByteArray bodyOf(const QByteArray& answer) {
    const qsizetype end = answer.lastIndexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

}  // namespace

class TestFakeHttpServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->listen());
        QVERIFY(m_server->port() != 0);
    }

    void routing_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("exact") << QByteArray("GET") << QByteArray("/api/a") << 200 << QByteArray("a");
        QTest::newRow("exact, other method")
            << QByteArray("POST") << QByteArray("/api/a") << 201 << QByteArray("posted");
        QTest::newRow("exact ignores query") << QByteArray("GET") << QByteArray("/api/a?x=1") << 200 << QByteArray("a");
        QTest::newRow("exact is not prefix") << QByteArray("GET") << QByteArray("/api/a/b") << 404 << QByteArray();
        QTest::newRow("prefix, any method")
            << QByteArray("DELETE") << QByteArray("/api/p/x") << 200 << QByteArray("prefix");
        QTest::newRow("later route overrides")
            << QByteArray("GET") << QByteArray("/api/p/special/1") << 200 << QByteArray("special");
        QTest::newRow("regex") << QByteArray("GET") << QByteArray("/api/r/12") << 200 << QByteArray("regex");
        QTest::newRow("regex is anchored") << QByteArray("GET") << QByteArray("/api/r/12x") << 404 << QByteArray();
        QTest::newRow("encoded slash is not a separator")
            << QByteArray("GET") << QByteArray("/api/r%2F12") << 404 << QByteArray();
        QTest::newRow("unknown") << QByteArray("GET") << QByteArray("/nothing") << 404 << QByteArray();
    }

    void routing() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        m_server->on("GET", "/api/a", FakeResponse::text(200, "a"));
        m_server->route("*", Match::Prefix, "/api/p/", FakeResponse::text(200, "prefix"));
        m_server->route("GET", Match::Regex, "/api/r/[0-9]+", FakeResponse::text(200, "regex"));
        m_server->on("POST", "/api/a", FakeResponse::text(201, "posted"));
        m_server->route("GET", Match::Prefix, "/api/p/special", FakeResponse::text(200, "special"));

        const RawAnswer answer =
            exchange(m_server->port(), method + ' ' + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QVERIFY2(answer.bytes.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '), answer.bytes.constData());
        if (status == 404) {
            const boost::json::value json = toolkit::json::parse(bodyOf(answer.bytes));
            QVERIFY(json.is_object());
            QCOMPARE(json.at("path").as_string(), target.split('?').first().constData());
            QVERIFY(answer.bytes.contains("Content-Type: application/json"));
        } else {
            QCOMPARE(bodyOf(answer.bytes), body);
        }
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_server->lastRequest().method, method);
    }

    void recordsRawTargetAndDecodedQuery() {
        m_server->on("GET", "/api/s", FakeResponse::empty(204));
        exchange(m_server->port(), "GET /api/s?q=a%2Bb&x=1+2&name=%D0%B0%20b&flag HTTP/1.1\r\nHost: x\r\n\r\n");

        QCOMPARE(m_server->requestCount(), 1);
        const RecordedRequest request = m_server->lastRequest();
        QCOMPARE(request.requestLine, QByteArray("GET /api/s?q=a%2Bb&x=1+2&name=%D0%B0%20b&flag HTTP/1.1"));
        QCOMPARE(request.target, QByteArray("/api/s?q=a%2Bb&x=1+2&name=%D0%B0%20b&flag"));
        QCOMPARE(request.rawQuery, QByteArray("q=a%2Bb&x=1+2&name=%D0%B0%20b&flag"));
        const QList<std::pair<QString, QString>> expected{
            {"q", "a+b"}, {"x", "1+2"}, {"name", QString::fromUtf8("а b")}, {"flag", ""}};
        QCOMPARE(request.queryItems, expected);
        QCOMPARE(request.queryValue("q"), QStringLiteral("a+b"));
    }

    void recordsHeadersAndBody_data() {
        QTest::addColumn<QByteArray>("framing");
        QTest::addColumn<QByteArray>("payload");

        QTest::newRow("content-length") << QByteArray("Content-Length: 17\r\n") << QByteArray("{\"name\":\"a b+c\"}\n");
        QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n")
                                 << QByteArray(
                                        "5\r\n{\"nam\r\nc;ext=1\r\ne\":\"a b+c\"}\n\r\n0\r\nX-Trailer: 1\r\n\r\n");
    }

    void recordsHeadersAndBody() {
        QFETCH(QByteArray, framing);
        QFETCH(QByteArray, payload);
        m_server->on("POST", "/api/items",
                     [](const RecordedRequest& request) { return FakeResponse::json(201, request.body); });

        const RawAnswer answer = exchange(m_server->port(), "POST /api/items HTTP/1.1\r\nHost: x\r\nX-First: 1\r\n" +
                                                                framing + "x-second: two\r\n\r\n" + payload);

        QCOMPARE(m_server->requestCount(), 1);
        const RecordedRequest request = m_server->lastRequest();
        QCOMPARE(request.body, QByteArray("{\"name\":\"a b+c\"}\n"));
        QCOMPARE(request.json().at("name").as_string(), "a b+c");
        QCOMPARE(request.headers.at(1), (std::pair<QByteArray, QByteArray>("X-First", "1")));
        QCOMPARE(request.header("X-SECOND"), QByteArray("two"));
        QVERIFY(!request.hasHeader("X-Third"));
        QCOMPARE(bodyOf(answer.bytes), request.body);
    }

    void keepAliveAnswersEveryRequestOnOneConnection() {
        m_server->route("GET", Match::Prefix, "/api/n/",
                        [](const RecordedRequest& request) { return FakeResponse::text(200, request.path.toUtf8()); });
        const RawAnswer answer = exchange(m_server->port(),
                                          "GET /api/n/1 HTTP/1.1\r\nHost: x\r\n\r\n"
                                          "GET /api/n/2 HTTP/1.1\r\nHost: x\r\n\r\n",
                                          2);

        QCOMPARE(answer.bytes.count("HTTP/1.1 200 OK"), 2);
        QVERIFY(answer.bytes.indexOf("/api/n/1") < answer.bytes.indexOf("/api/n/2"));
        QCOMPARE(m_server->connectionCount(), 1);
        QCOMPARE(m_server->requests().at(1).connectionIndex, 0);
    }

    void overNetworkAccessManager() {
        m_server->on("PUT", "/api/x", [](const RecordedRequest& request) {
            return FakeResponse::json(200, "{\"got\":\"" + request.queryValue("v").toUtf8() + "\"}");
        });
        QNetworkAccessManager manager;
        QNetworkRequest request(
            QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(m_server->port()) + "/api/x?v=%2B1"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = manager.put(request, QByteArray("{}"));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(3000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), QByteArray("{\"got\":\"+1\"}"));
        QCOMPARE(m_server->lastRequest().rawQuery, QByteArray("v=%2B1"));
        QCOMPARE(m_server->lastRequest().body, QByteArray("{}"));
        reply->deleteLater();
    }

    void delayHoldsTheAnswer() {
        m_server->on("GET", "/api/slow", FakeResponse::text(200, "late").withDelay(300ms));
        QElapsedTimer clock;
        clock.start();
        const RawAnswer answer = exchange(m_server->port(), "GET /api/slow HTTP/1.1\r\nHost: x\r\n\r\n");
        QCOMPARE(bodyOf(answer.bytes), QByteArray("late"));
        QVERIFY(clock.elapsed() >= 300);
    }

    void dropClosesWithoutAnswer() {
        m_server->on("GET", "/api/drop", FakeResponse::drop());
        const RawAnswer answer = exchange(m_server->port(), "GET /api/drop HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(answer.closed);
        QVERIFY(answer.bytes.isEmpty());
        QCOMPARE(m_server->requestCount(), 1);
    }

    void cutHalfWayAnnouncesTheWholeBodyAndCloses() {
        m_server->on("GET", "/api/cut", FakeResponse::cutHalfWay(FakeResponse::text(200, "0123456789")));
        const RawAnswer answer = exchange(m_server->port(), "GET /api/cut HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(answer.closed);
        QVERIFY2(answer.bytes.contains("Content-Length: 10\r\n"), answer.bytes.constData());
        QCOMPARE(answer.bytes.count("Content-Length"), 1);
        QCOMPARE(bodyOf(answer.bytes), QByteArray("01234"));
    }

    // The route's work is done before the filter decides what goes out.
    void answerFilterSeesTheRoutesAnswer() {
        int served = 0;
        m_server->on("POST", "/api/book", [&served](const RecordedRequest&) {
            ++served;
            return FakeResponse::text(201, "booked");
        });
        QList<int> seen;
        m_server->setAnswerFilter([&seen](const RecordedRequest&, FakeResponse answer) {
            seen << answer.status;
            return FakeResponse::drop();
        });
        const RawAnswer dropped =
            exchange(m_server->port(), "POST /api/book HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        QVERIFY(dropped.closed);
        QVERIFY(dropped.bytes.isEmpty());
        QCOMPARE(served, 1);
        QCOMPARE(seen, QList<int>{201});
        m_server->setAnswerFilter({});
        const RawAnswer answered =
            exchange(m_server->port(), "POST /api/book HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        QCOMPARE(bodyOf(answered.bytes), QByteArray("booked"));
        QCOMPARE(served, 2);
    }

    void neverAnswerKeepsTheConnectionSilent() {
        m_server->on("GET", "/api/silent", FakeResponse::neverAnswer());
        const RawAnswer answer = exchange(m_server->port(), "GET /api/silent HTTP/1.1\r\nHost: x\r\n\r\n", 1, 400);
        QVERIFY(!answer.closed);
        QVERIFY(answer.bytes.isEmpty());
        QCOMPARE(m_server->requestCount(), 1);
    }

    void heldAnswersGoOutOnRelease() {
        int served = 0;
        m_server->route("GET", Match::Prefix, "/api/h/", [&served](const RecordedRequest& request) {
            ++served;
            return FakeResponse::text(200, request.path.toUtf8());
        });
        m_server->holdAnswers(true);
        QTcpSocket socket;
        QByteArray received;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        socket.write("GET /api/h/1 HTTP/1.1\r\nHost: x\r\n\r\nGET /api/h/2 HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(m_server->waitForRequests(1));
        QTest::qWait(100);
        // The first was served when it came; the second waits behind its answer.
        QCOMPARE(served, 1);
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_server->heldAnswerCount(), 1);
        QVERIFY(received.isEmpty());

        m_server->holdAnswers(false);
        m_server->releaseHeldAnswers();
        QVERIFY(QTest::qWaitFor([&] { return received.count("HTTP/1.1 200 OK") == 2; }, 3000));
        QVERIFY(received.indexOf("/api/h/1") < received.indexOf("/api/h/2"));
        QCOMPARE(served, 2);
        QCOMPARE(m_server->heldAnswerCount(), 0);
    }

    void heldAnswerOfAClosedConnectionIsDropped() {
        m_server->on("GET", "/api/gone", FakeResponse::text(200, "late"));
        m_server->on("GET", "/api/next", FakeResponse::text(200, "next"));
        m_server->holdAnswers(true);
        {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_server->port());
            socket.write("GET /api/gone HTTP/1.1\r\nHost: x\r\n\r\n");
            QVERIFY(m_server->waitForRequests(1));
            socket.abort();
        }
        QTest::qWait(100);
        m_server->holdAnswers(false);
        m_server->releaseHeldAnswers();
        QCOMPARE(m_server->heldAnswerCount(), 0);
        const RawAnswer answer = exchange(m_server->port(), "GET /api/next HTTP/1.1\r\nHost: x\r\n\r\n");
        QCOMPARE(bodyOf(answer.bytes), QByteArray("next"));
    }

    void waitForRequestsCountsEveryArrival() {
        QVERIFY(!m_server->waitForRequests(1, 50ms));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        socket.write("GET /a HTTP/1.1\r\nHost: x\r\n\r\nGET /b HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(m_server->waitForRequests(2));
        QCOMPARE(m_server->requests().at(0).path, QStringLiteral("/a"));
        QCOMPARE(m_server->requests().at(1).path, QStringLiteral("/b"));
        m_server->clearRequests();
        QCOMPARE(m_server->requestCount(), 0);
    }

    void malformedRequestIsRefused() {
        const RawAnswer answer = exchange(m_server->port(), "NONSENSE\r\n\r\n");
        QVERIFY(answer.bytes.startsWith("HTTP/1.1 400 "));
        QVERIFY(answer.closed);
        QCOMPARE(m_server->requestCount(), 0);
    }

    void runTaskTimeOutFailsAndTheTaskMayFinishLater() {
        auto finished = std::make_shared<bool>(false);
        bool timedOut = false;
        try {
            runTask(lateAnswer(finished), 20);
        } catch (const std::runtime_error&) {
            timedOut = true;
        }
        QVERIFY(timedOut);
        QVERIFY(!*finished);
        // The task resumes after runTask has returned; its result lands in state it still owns.
        QVERIFY(QTest::qWaitFor([&] { return *finished; }, 2000));
        QTest::qWait(20);
        QCOMPARE(runTask(lateAnswer(finished)).size(), 4096);
    }

private:
    std::unique_ptr<FakeHttpServer> m_server;
};

KAVSAR_TEST_GUILESS_MAIN(TestFakeHttpServer)
#include "test_fake_http_server.moc"
