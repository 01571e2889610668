#include "core/api_client/api_client.h"
#include "core/api_client/http/http_cancel.h"
#include "support/http/fake_http_server.h"
#include "support/http/recorded_settings.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::RecordedRequest;
using kavsar::testing::runTask;
using kavsar::testing::writtenKeys;
using namespace std::chrono_literals;

namespace {

// --- what the program prints ---

QStringList g_log;
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log.append(message);
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings.append(message);
    if (type >= QtWarningMsg && g_previousHandler)
        g_previousHandler(type, context, message);
}

QStringList logLinesWith(const QString& part) {
    QStringList lines;
    for (const QString& line : g_log) {
        if (line.contains(part))
            lines.append(line);
    }
    return lines;
}

// --- the server's records ---

struct Item {
    QString id;
    QString name;

    static Item fromJson(const boost::json::value& value) {
        const toolkit::json::Reader reader(value, "item");
        return {reader.text("id"), reader.text("name")};
    }
    bool operator==(const Item&) const = default;
};

quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

boost::json::value json(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

// What a client operation ended in, as one comparable text.
template <typename T>
QString outcomeOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
        return QStringLiteral("ok");
    } catch (const NoInternetConnection&) {
        return QStringLiteral("offline");
    } catch (const NetworkExceptions& error) {
        return QStringLiteral("network:%1:%2")
            .arg(error.message(), error.statusCode() ? QString::number(*error.statusCode()) : QStringLiteral("-"));
    } catch (const UnknownExceptions& error) {
        return QStringLiteral("unknown:") + error.text();
    } catch (const toolkit::json::JsonTypeError&) {
        return QStringLiteral("type mismatch");
    }
}

const QString kBadAnswer = QStringLiteral("unknown:Exception: Noto‘g‘ri javob formati");

// Logging rules for one test; the defaults of every category come back after it.
struct LogRules {
    explicit LogRules(const QString& rules) { QLoggingCategory::setFilterRules(rules); }
    ~LogRules() { QLoggingCategory::setFilterRules(QString()); }
    LogRules(const LogRules&) = delete;
    LogRules& operator=(const LogRules&) = delete;
};

// How a call of the HTTP client ended: "ok", or the failure's kind and message.
QString httpOutcomeOf(QCoro::Task<HttpResponse> task) {
    try {
        runTask(std::move(task));
        return QStringLiteral("ok");
    } catch (const HttpFailure& failure) {
        return kindName(failure.kind()) + QStringLiteral(": ") + failure.message();
    }
}

// A body that deflates to almost nothing and inflates past any small cap.
QByteArray deflated(const QByteArray& plain) {
    return qCompress(plain).mid(4);  // a zlib stream without qCompress's length prefix
}

}  // namespace

class TestApiClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_preferences = kavsar::testing::openRecordedSettings(m_dir.filePath(QStringLiteral("preferences.rec")));
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_userStorage.emplace(PersistentStorage(m_preferences));
        ApiClient::onGlobalLogout() = [this] { ++m_globalLogouts; };
        g_previousHandler = qInstallMessageHandler(captureMessage);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void init() {
        m_server.emplace();
        QVERIFY(m_server->listen());
        m_client = makeClient();
        runTask(m_client->unauthenticate());
        runTask(m_userStorage->clearOnLogout());
        m_globalLogouts = 0;
        g_log.clear();
        g_warnings.clear();
        writtenKeys().clear();
    }

    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    // --- the request shape ---

    void readStatusClasses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QString>("outcome");

        const QByteArray item = R"({"success":true,"object":{"id":"1","name":"Olma"}})";
        const QByteArray json = "application/json";
        QTest::newRow("200") << 200 << item << json << true << "ok";
        QTest::newRow("200 without token") << 200 << item << json << false << "ok";
        QTest::newRow("201 is not a read's success") << 201 << item << json << true << "offline";
        QTest::newRow("401 without token") << 401 << QByteArray() << json << false << "offline";
        QTest::newRow("401 with token") << 401 << QByteArray() << json << true << "network:Unknown:-";
        QTest::newRow("403") << 403 << QByteArray(R"({"message":"no"})") << json << true << "offline";
        QTest::newRow("404") << 404 << QByteArray() << json << true << "offline";
        QTest::newRow("409") << 409 << QByteArray(R"({"message":"busy"})") << json << true << "offline";
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"boom"})") << json << true
                             << "network:Server Error:500";
        QTest::newRow("500 statusCode 0")
            << 500 << QByteArray(R"({"statusCode":0})") << json << true << "network:Mahsulot topilmadi:0";
        QTest::newRow("502") << 502 << QByteArray() << json << true << "network:Server down:502";
        QTest::newRow("503 with body") << 503 << QByteArray(R"({"message":"Texnik ishlar","statusCode":503})") << json
                                       << true << "network:Texnik ishlar:503";
        QTest::newRow("503 without body") << 503 << QByteArray() << json << true << "network:Unknown error:-";
        QTest::newRow("503 HTML from a proxy") << 503 << QByteArray("<html><h1>503</h1></html>")
                                               << QByteArray("text/html") << true << "network:Unknown error:-";
        QTest::newRow("500 HTML labelled JSON") << 500 << QByteArray("<html>Server Error</html>") << json << true
                                                << "network:Server Error:500";
        QTest::newRow("503 statusCode as text") << 503 << QByteArray(R"({"message":"Texnik","statusCode":"503"})")
                                                << json << true << "network:Texnik:503";
        QTest::newRow("503 statusCode with a fraction")
            << 503 << QByteArray(R"({"message":"Texnik","statusCode":503.5})") << json << true << "network:Texnik:503";
        QTest::newRow("502 HTML from a proxy") << 502 << QByteArray("<html>bad gateway</html>")
                                               << QByteArray("text/html") << true << "network:Server down:502";
    }

    void readStatusClasses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, withToken);
        QFETCH(QString, outcome);
        if (withToken)
            signInWithToken("tok-1");
        m_server->on("GET", "/api/items/1", FakeResponse::text(status, body, contentType));

        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))), outcome);
        if (outcome == u"ok")
            QCOMPARE(runTask(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))), (Item{"1", "Olma"}));

        const RecordedRequest request = m_server->lastRequest();
        QCOMPARE(request.requestLine, QByteArray("GET /api/items/1 HTTP/1.1"));
        QCOMPARE(request.header("Authorization"), withToken ? QByteArray("Bearer tok-1") : QByteArray());
        const bool refused = withToken && status == 401;
        QCOMPARE(runTask(m_client->currentToken()).has_value(), withToken && !refused);
        QCOMPARE(m_globalLogouts, 0);
    }

    void writeStatusClasses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("200") << 200 << "true";
        QTest::newRow("201") << 201 << "true";
        QTest::newRow("204") << 204 << "false";
        QTest::newRow("409") << 409 << "false";
        QTest::newRow("500") << 500 << "network:Server Error:500";
    }

    void writeStatusClasses() {
        QFETCH(int, status);
        QFETCH(QString, outcome);
        m_server->on("POST", "/api/items", FakeResponse::json(status, QByteArray(R"({"success":true})")));
        const HttpRequest request = apiRequest("POST", "items", {}, json(R"({"name":"Olma","price":4500.0})"));
        QString result = outcomeOf(m_client->fetchSuccess(request, {200, 201}));
        if (result == u"ok")
            result =
                runTask(m_client->fetchSuccess(request, {200, 201})) ? QStringLiteral("true") : QStringLiteral("false");
        QCOMPARE(result, outcome);
        QCOMPARE(m_server->lastRequest().body, QByteArray(R"({"name":"Olma","price":4500.0})"));
        QCOMPARE(m_server->lastRequest().header("Content-Type"), QByteArray("application/json"));
    }

    void answersThatDoNotRead_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("outcome");
        const QByteArray json = "application/json";
        QTest::newRow("object missing") << QByteArray(R"({"success":true})") << json << "type mismatch";
        QTest::newRow("object null") << QByteArray(R"({"object":null})") << json << "type mismatch";
        QTest::newRow("object a list") << QByteArray(R"({"object":[1]})") << json << "type mismatch";
        QTest::newRow("field of another kind") << QByteArray(R"({"object":{"id":5}})") << json << "type mismatch";
        QTest::newRow("body a list") << QByteArray("[]") << json << "type mismatch";
        QTest::newRow("body plain text") << QByteArray("hello") << QByteArray("text/plain") << "type mismatch";
        QTest::newRow("no body") << QByteArray() << json << "type mismatch";
        QTest::newRow("malformed JSON") << QByteArray(R"({"object":{"id":)") << json << "network:Unknown:-";
    }

    void answersThatDoNotRead() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, outcome);
        m_server->on("GET", "/api/items/1", FakeResponse::text(200, body, contentType));
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))), outcome);
    }

    void listsReadEveryElementInOrder() {
        m_server->on("GET", "/api/items",
                     FakeResponse::json(200, QByteArray(R"({"object":[{"id":"1"},{"id":"2","name":"Nok"}]})")));
        QCOMPARE(runTask(m_client->fetchList<Item>(apiRequest("GET", "items"))),
                 (QList<Item>{{"1", ""}, {"2", "Nok"}}));
        m_server->on("GET", "/api/items", FakeResponse::json(200, QByteArray(R"({"object":[{"id":"1"},null]})")));
        QCOMPARE(outcomeOf(m_client->fetchList<Item>(apiRequest("GET", "items"))), QStringLiteral("type mismatch"));
    }

    // --- transport failures ---

    void receiveTimeout() {
        m_client = makeClient(m_server->url("/api/"), 2s, 300ms);
        m_server->on("GET", "/api/slow", FakeResponse::neverAnswer());
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "slow"))),
                 QStringLiteral("network:Receive Timeout:-"));
    }

    void slowAnswerWithinTheReceiveTimeIsAnAnswer() {
        m_client = makeClient(m_server->url("/api/"), 2s, 1s);
        m_server->on("GET", "/api/slow",
                     FakeResponse::json(200, QByteArray(R"({"object":{"id":"s"}})")).withDelay(200ms));
        QCOMPARE(runTask(m_client->fetchObject<Item>(apiRequest("GET", "slow"))).id, QStringLiteral("s"));
    }

    void requestsWaitingTheirTurnAreNotTimedOut() {
        // Twenty at once: the network layer sends six at a time, so the last ones wait about
        // four answers' time for their turn, longer than the connect time-out.
        m_client = makeClient(m_server->url("/api/"), 300ms, 2s);
        m_server->on("GET", "/api/slow",
                     FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"s\"}}")).withDelay(150ms));
        std::vector<QCoro::Task<Item>> calls;
        for (int i = 0; i < 20; ++i)
            calls.push_back(m_client->fetchObject<Item>(apiRequest("GET", "slow")));
        for (QCoro::Task<Item>& call : calls)
            QCOMPARE(outcomeOf(std::move(call)), QStringLiteral("ok"));
        QCOMPARE(m_server->requestCount(), 20);
    }

    void connectTimeout() {
        // A peer that takes the TCP connection but never completes the TLS handshake.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        m_client = makeClient(QUrl(QStringLiteral("https://127.0.0.1:%1/api/").arg(silent.serverPort())), 300ms, 5s);
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))),
                 QStringLiteral("network:Connection Timeout:-"));
    }

    void connectionRefused() {
        m_client = makeClient(QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(closedPort())));
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))),
                 QStringLiteral("network:Connection Error:-"));
    }

    void droppedConnection() {
        m_server->on("GET", "/api/items/1", FakeResponse::drop());
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))),
                 QStringLiteral("network:Connection Error:-"));
    }

    // An answer that keeps coming is ended by the size cap or the deadline, whichever the
    // server reaches first; the receive time-out alone never fires while bytes flow.
    void answerThatNeverEndsIsCut_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<int>("receiveMs");
        QTest::addColumn<QString>("outcome");
        // The rows the cap ends get a receive time-out far beyond what they need, so that a
        // machine busy with other work cannot make the time-out win the race.
        const QString tooLarge = QStringLiteral("unknown: the answer is too large (over 1048576 bytes)");
        QTest::newRow("endless chunked stream")
            << FakeResponse::endlessStream(QByteArray(64 * 1024, 'x'), 1ms) << 10000 << tooLarge;
        QTest::newRow("announced length over the cap")
            << FakeResponse::json(200, QByteArray("[")).withHeader("Content-Length", "2000000") << 10000 << tooLarge;
        QTest::newRow("small compressed body that inflates over the cap")
            << FakeResponse::json(200, deflated(QByteArray(4 * 1024 * 1024, ' ')))
                   .withHeader("Content-Encoding", "deflate")
            << 10000 << tooLarge;
        QTest::newRow("trickle within the receive time-out")
            << FakeResponse::json(200, QByteArray(200, ' ')).inPieces(1, 50ms) << 600
            << QStringLiteral("receive timeout: no complete answer within 1000 ms");
    }
    void answerThatNeverEndsIsCut() {
        QFETCH(FakeResponse, response);
        QFETCH(int, receiveMs);
        QFETCH(QString, outcome);
        HttpClientSettings settings{m_server->url("/api/"), 400ms, std::chrono::milliseconds(receiveMs)};
        settings.requestDeadline = 100ms;  // raised to what the two time-outs allow
        settings.maxBodyBytes = 1024 * 1024;
        m_client = makeClientWith(settings);
        m_server->on("GET", "/api/big", response);
        QCOMPARE(httpOutcomeOf(m_client->http().get(QStringLiteral("big"))), outcome);
        // What the features see.
        m_server->on("GET", "/api/big", response);
        QVERIFY(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "big")))
                    .startsWith(outcome.startsWith(u"unknown") ? u"network:Unknown:-" : u"network:Receive Timeout:-"));
    }

    void answersWithinTheLimitsArrive_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<int>("status");
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("body of exactly the cap")
            << FakeResponse::text(200, QByteArray(1024 * 1024, 'a')) << 200 << qsizetype(1024 * 1024);
        QTest::newRow("slow answer inside the deadline")
            << FakeResponse::text(200, QByteArray(10, 'a')).inPieces(1, 30ms) << 200 << qsizetype(10);
        QTest::newRow("compressed answer: Content-Length counts the packed bytes")
            << FakeResponse::text(200, deflated(QByteArray(5000, 'z'))).withHeader("Content-Encoding", "deflate") << 200
            << qsizetype(5000);
        QTest::newRow("204 never has a body, whatever its Content-Length")
            << FakeResponse::empty(204).withHeader("Content-Length", "10") << 204 << qsizetype(0);
    }
    void answersWithinTheLimitsArrive() {
        QFETCH(FakeResponse, response);
        QFETCH(int, status);
        QFETCH(qsizetype, size);
        HttpClientSettings settings{m_server->url("/api/"), 2s, 2s};
        settings.maxBodyBytes = 1024 * 1024;
        m_client = makeClientWith(settings);
        m_server->on("GET", "/api/file", response);
        HttpRequest request;
        request.path = QStringLiteral("file");
        request.responseType = ResponseType::Bytes;
        const HttpResponse answer = runTask(m_client->http().send(request));
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.raw.size(), size);
    }

    // A connection that closes mid-body is sometimes reported by the network layer as a
    // complete answer; every try must fail.
    void bodyShorterThanItsLengthFails() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            m_server->on("GET", "/api/product/get-all-offline/b-1",
                         FakeResponse::json(200, QByteArray(R"({"object":[)"))
                             .withHeader("Content-Length", "100")
                             .closingAfter(50ms));
            HttpRequest request;
            request.path = QStringLiteral("product/get-all-offline/b-1");
            request.responseType = ResponseType::Bytes;
            const QString outcome = httpOutcomeOf(m_client->http().send(request));
            QVERIFY2(outcome.startsWith(u"connection error: "), qPrintable(outcome));
        }
        m_server->on("GET", "/api/items/1",
                     FakeResponse::json(200, QByteArray(R"({"object":{"id":"1"}})"))
                         .withHeader("Content-Length", "40")
                         .closingAfter(50ms));
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))),
                 QStringLiteral("network:Connection Error:-"));
    }

    // The server may have carried out a POST whose answer never came: it is not sent again.
    void droppedPostIsNotSentAgain() {
        m_server->on("POST", "/api/trade", FakeResponse::drop());
        const HttpRequest sale =
            apiRequest("POST", "trade", {}, boost::json::value(boost::json::object{{"totalSum", 5.0}}));
        const qsizetype before = m_server->requestCount();
        QCOMPARE(outcomeOf(m_client->fetchSuccess(sale)), QStringLiteral("network:Connection Error:-"));
        QTest::qWait(200);
        QCOMPARE(m_server->requestCount(), before + 1);
        QCOMPARE(m_server->lastRequest().body, QByteArray(R"({"totalSum":5.0})"));
        // With an answer, the body goes out whole with its length.
        m_server->on("POST", "/api/trade", FakeResponse::json(200, QByteArray(R"({"success":true})")));
        QVERIFY(runTask(m_client->fetchSuccess(sale)));
        QCOMPARE(m_server->lastRequest().header("Content-Length"), QByteArray("16"));
    }

    // --- the reachability probe ---

    void probe_data() {
        QTest::addColumn<bool>("oneOpen");
        QTest::newRow("one target answers") << true;
        QTest::newRow("none answers") << false;
    }

    void probe() {
        QFETCH(bool, oneOpen);
        QList<ProbeTarget> targets;
        for (int i = 0; i < 5; ++i)
            targets.append({QStringLiteral("127.0.0.1"), closedPort()});
        targets.insert(3, {QStringLiteral("127.0.0.1"), oneOpen ? m_server->port() : closedPort()});
        const ReachabilityChecker checker(targets, 2s);
        QCOMPARE(runTask(checker.hasConnection()), oneOpen);
        QCOMPARE(runTask(checker.hasConnection()), oneOpen);
    }

    void offlineSendsNothing() {
        m_client = makeClient(m_server->url("/api/"), 2s, 2s, false);
        m_server->on("GET", "/api/items/1", FakeResponse::json(200, QByteArray(R"({"object":{}})")));
        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))), QStringLiteral("offline"));
        QCOMPARE(outcomeOf(m_client->authenticate({"ali", "p"})), QStringLiteral("offline"));
        QCOMPARE(outcomeOf(m_client->downloadFile("files/1")), QStringLiteral("offline"));
        QCOMPARE(m_server->requestCount(), 0);
    }

    void clientDestroyedWhileTheProbeRunsSendsNothing() {
        m_server->on("GET", "/api/items/1", FakeResponse::json(200, QByteArray(R"({"object":{}})")));
        QCoro::Task<Item> fetching = m_client->fetchObject<Item>(apiRequest("GET", "items/1"));
        m_client.reset();
        QCOMPARE(outcomeOf(std::move(fetching)), QStringLiteral("offline"));
        QCOMPARE(m_server->requestCount(), 0);
    }

    // --- the token step ---

    void refusedTokenEndsTheSession() {
        signInWithToken("tok-old");
        QList<AuthenticationStatus> heard;
        QObject context;
        m_client->onAuthenticationStatus(&context, [&heard](AuthenticationStatus status) { heard.append(status); });
        m_server->on("GET", "/api/items/1", FakeResponse::json(401, QByteArray(R"({"message":"expired"})")));

        QCOMPARE(outcomeOf(m_client->fetchObject<Item>(apiRequest("GET", "items/1"))),
                 QStringLiteral("network:Unknown:-"));
        QCOMPARE(heard, (QList<AuthenticationStatus>{AuthenticationStatus::Authenticated,
                                                     AuthenticationStatus::Unauthenticated}));
        QCOMPARE(runTask(m_client->currentToken()), std::nullopt);
        QVERIFY(!m_preferences->contains(QLatin1String(CustomTokenStorage::kKey)));
        // Neither the failure hook nor the log step saw that failure.
        QCOMPARE(m_globalLogouts, 0);
        QVERIFY(logLinesWith(QStringLiteral("403 Xatolik")).isEmpty());
        QVERIFY(logLinesWith(QStringLiteral("[HTTP] ✖")).isEmpty());

        // The next request goes without a token.
        m_server->on("GET", "/api/items/1", FakeResponse::json(200, QByteArray(R"({"object":{"id":"1"}})")));
        runTask(m_client->fetchObject<Item>(apiRequest("GET", "items/1")));
        QVERIFY(!m_server->lastRequest().hasHeader("Authorization"));
    }

    void failureHookFiresForNarrowedStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("logouts");
        QTest::newRow("401") << 401 << 1;
        QTest::newRow("403") << 403 << 1;
        QTest::newRow("409") << 409 << 0;
    }

    void failureHookFiresForNarrowedStatuses() {
        QFETCH(int, status);
        QFETCH(int, logouts);
        m_server->on("GET", "/api/strict", FakeResponse::empty(status));
        HttpRequest request = apiRequest("GET", "strict");
        request.acceptStatus = [](int code) { return code == 200; };
        QVERIFY_THROWS_EXCEPTION(HttpFailure, runTask(m_client->http().send(request)));
        QCOMPARE(m_globalLogouts, logouts);
        QCOMPARE(logLinesWith(QStringLiteral("🚨 403 Xatolik (Global)! Logout...")).size(), logouts);
    }

    void tokenHeadersReplaceTheCallers() {
        signInWithToken("tok-1");
        m_server->on("PUT", "/api/items/1", FakeResponse::json(200, QByteArray("{}")));
        HttpRequest request = apiRequest("PUT", "items/1", {}, QByteArray("<x/>"));
        request.setHeader("content-type", "text/xml");
        request.setHeader("Authorization", "Bearer forged");
        runTask(m_client->http().send(request));
        const RecordedRequest recorded = m_server->lastRequest();
        QCOMPARE(recorded.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(recorded.header("Accept"), QByteArray("application/json"));
        QCOMPARE(recorded.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void multipartKeepsItsContentType() {
        signInWithToken("tok-1");
        m_server->on("POST", "/api/attachment/upload",
                     FakeResponse::json(200, QByteArray(R"({"object":{"id":"a1"}})")));
        HttpRequest request = apiRequest("POST", "attachment/upload", {},
                                         MultipartForm{{"file", QStringLiteral("rasm.png"), "image/png", "PNGDATA"}});
        request.setHeader("Content-Type", "multipart/form-data");
        QCOMPARE(runTask(m_client->fetchObject<Item>(request)).id, QStringLiteral("a1"));

        const RecordedRequest recorded = m_server->lastRequest();
        const QByteArray contentType = recorded.header("Content-Type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary="), contentType.constData());
        const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
        QVERIFY(recorded.body.contains("--" + boundary));
        QVERIFY(recorded.body.contains(R"(name="file"; filename="rasm.png")"));
        QVERIFY(recorded.body.contains("PNGDATA"));
        QCOMPARE(recorded.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // --- progress and cancelling ---

    // Both bodies report how far they have come, never going back, up to their whole size;
    // the answer's start is told before any of its body. (The network layer reports at most
    // every 150 ms, so both bodies take longer than that.)
    void progressRisesToTheTotal() {
        const QByteArray file(24 * 1024 * 1024, 'x');
        const QByteArray answer(256 * 1024, 'y');
        m_server->on("POST", "/api/excel/upload", FakeResponse::text(200, answer).inPieces(32 * 1024, 60ms));
        HttpRequest request = apiRequest(
            "POST", "excel/upload", {},
            MultipartForm{{"file", QStringLiteral("tovarlar.xlsx"), "application/octet-stream", file},
                          {"branchId", QString(), QByteArray(), "b-1"}});
        request.responseType = ResponseType::Bytes;
        QList<std::pair<qint64, qint64>> sent;
        QList<std::pair<qint64, qint64>> received;
        QStringList events;
        request.uploadProgress = [&sent](qint64 done, qint64 total) { sent.append({done, total}); };
        request.downloadProgress = [&received, &events](qint64 done, qint64 total) {
            if (received.isEmpty())
                events.append(QStringLiteral("body"));
            received.append({done, total});
        };
        request.answerStarted = [&events](int status) { events.append(QString::number(status)); };
        const HttpResponse response = runTask(m_client->http().send(request));
        QCOMPARE(response.raw, answer);
        QCOMPARE(events, (QStringList{"200", "body"}));

        const RecordedRequest recorded = m_server->lastRequest();
        QVERIFY(recorded.body.contains(file));
        QVERIFY(recorded.body.contains("name=\"branchId\"\r\n\r\nb-1\r\n"));
        QVERIFY2(sent.size() > 1, "the upload was reported in one piece");
        QVERIFY2(received.size() > 1, "the answer was reported in one piece");
        QVERIFY(risesTo(sent, recorded.body.size()));
        QVERIFY(risesTo(received, answer.size()));
    }

    // A file name cannot end its quoted value or add headers of its own to the part.
    void multipartFileNamesStayInTheirValue() {
        m_server->on("POST", "/api/excel/upload", FakeResponse::empty(200));
        HttpRequest request =
            apiRequest("POST", "excel/upload", {},
                       MultipartForm{{"file", QStringLiteral("a\"b\r\nX-Evil: 1.xlsx"), "application/octet-stream", "z"}});
        runTask(m_client->http().send(request));
        const QByteArray body = m_server->lastRequest().body;
        QVERIFY2(body.contains(R"(name="file"; filename="a%22b%0D%0AX-Evil: 1.xlsx")"), body.constData());
        QVERIFY(!body.contains("\r\nX-Evil"));
    }

    void refusedUploadIsAnError_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("connection closed without an answer")
            << FakeResponse::drop() << QStringLiteral("connection error: ");
        QTest::newRow("too large") << FakeResponse::json(413, QByteArray(R"({"message":"too large"})"))
                                   << QStringLiteral("bad response: status 413 not accepted");
    }
    // A refused upload fails, and it reaches the server once: an import is never sent again
    // behind the caller's back.
    void refusedUploadIsAnError() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        m_server->on("POST", "/api/customer/import/b-1", answer);
        HttpRequest request =
            apiRequest("POST", "customer/import/b-1", {},
                       MultipartForm{{"file", QStringLiteral("mijozlar.xlsx"), "application/octet-stream",
                                      QByteArray(512 * 1024, 'm')}});
        request.acceptStatus = [](int status) { return status == 200 || status == 201; };
        qint64 reported = 0;
        request.uploadProgress = [&reported](qint64 done, qint64) { reported = done; };
        const QString result = httpOutcomeOf(m_client->http().send(request));
        QVERIFY2(result.startsWith(outcome), qPrintable(result));
        QTest::qWait(200);
        QCOMPARE(m_server->requestCount(), qsizetype(1));
        QVERIFY(reported > 0);
    }

    void cancelledUploadStops_data() {
        QTest::addColumn<bool>("beforeSending");
        QTest::newRow("while the body goes out") << false;
        QTest::newRow("before it is sent") << true;
    }
    void cancelledUploadStops() {
        QFETCH(bool, beforeSending);
        m_server->on("POST", "/api/excel/upload", FakeResponse::empty(200));
        HttpRequest request = apiRequest("POST", "excel/upload", {},
                                         MultipartForm{{"file", QStringLiteral("katta.xlsx"), "application/octet-stream",
                                                        QByteArray(64 * 1024 * 1024, 'k')}});
        request.cancel = std::make_shared<HttpCancel>();
        if (beforeSending)
            request.cancel->cancel();
        int reports = 0;
        request.uploadProgress = [&reports, cancel = request.cancel](qint64 done, qint64) {
            ++reports;
            if (done > 0)
                cancel->cancel();
        };
        QCOMPARE(httpOutcomeOf(m_client->http().send(request)), QStringLiteral("cancel: the request was cancelled"));
        const int reportsAtTheEnd = reports;
        QTest::qWait(300);
        QCOMPARE(m_server->requestCount(), qsizetype(0));
        QCOMPARE(reports, reportsAtTheEnd);
        QCOMPARE(reports > 0, !beforeSending);
    }

    void twoClientsShareOneTokenStep() {
        const std::unique_ptr<ApiClient> other = makeClient();
        QCOMPARE(&other->tokenStep(), &m_client->tokenStep());
        routeSignIn("tok-shared");
        runTask(m_client->authenticate({"ali", "p"}));
        QCOMPARE(other->authenticationStatus(), AuthenticationStatus::Authenticated);

        m_server->on("GET", "/api/items/1", FakeResponse::json(200, QByteArray(R"({"object":{"id":"1"}})")));
        runTask(other->fetchObject<Item>(apiRequest("GET", "items/1")));
        QCOMPARE(m_server->lastRequest().header("Authorization"), QByteArray("Bearer tok-shared"));

        runTask(other->unauthenticate());
        QCOMPARE(m_client->authenticationStatus(), AuthenticationStatus::Unauthenticated);
        runTask(m_client->fetchObject<Item>(apiRequest("GET", "items/1")));
        QVERIFY(!m_server->lastRequest().hasHeader("Authorization"));
    }

    void unreadableStoredTokenIsNoToken() {
        QTemporaryDir dir;
        const auto store = PersistentStorage::openPreferencesStore(dir.filePath(QStringLiteral("p.ini")));
        store->setValue(QLatin1String(CustomTokenStorage::kKey), QStringLiteral("not-protected"));
        auto storage = std::make_shared<CustomTokenStorage>(
            PersistentStorage(store), toolkit::protect::DataProtector(dir.filePath(QStringLiteral("k"))));
        auto step = std::make_shared<TokenStep>(storage);
        QCOMPARE(step->status(), AuthenticationStatus::Unauthenticated);
        QVERIFY(!store->contains(QLatin1String(CustomTokenStorage::kKey)));

        HttpClient http({m_server->url("/api/"), 2s, 2s});
        http.addStep(step);
        m_server->on("GET", "/api/ping", FakeResponse::empty(200));
        QCOMPARE(runTask(http.get(QStringLiteral("ping"))).status, 200);
        QVERIFY(!m_server->lastRequest().hasHeader("Authorization"));
    }

    // --- sign-in ---

    void signInStoresTheSessionInOrder() {
        routeSignIn("tok-new");
        const UserModel user = runTask(m_client->authenticate({"ali", "p@ss+1"}));
        QCOMPARE(user.id, QStringLiteral("u-9"));

        const RecordedRequest request = m_server->lastRequest();
        QCOMPARE(request.requestLine, QByteArray("POST /api/auth/login HTTP/1.1"));
        QCOMPARE(request.body, QByteArray(R"({"username":"ali","password":"p@ss+1"})"));
        // The token last: setting it announces the signed-in state.
        QCOMPARE(writtenKeys(), (QStringList{QStringLiteral("__user_branches__"), QStringLiteral("__business_id__"),
                                             QStringLiteral("__user_id__"), QStringLiteral("__user_permissions__"),
                                             QStringLiteral("__user_data__"), QStringLiteral("__token_storage_key__")}));
        QCOMPARE(runTask(m_userStorage->fetchBusinessID()), QStringLiteral("biz-1"));
        QCOMPARE(runTask(m_userStorage->fetchUserId()), QStringLiteral("u-9"));
        QCOMPARE(runTask(m_userStorage->fetchBranches()).size(), 1);
        const std::optional<AccessToken> token = runTask(m_client->currentToken());
        QVERIFY(token);
        QCOMPARE(token->accessToken, QStringLiteral("tok-new"));
        QCOMPARE(token->tokenType, QStringLiteral("bearer"));
        QCOMPARE(m_client->authenticationStatus(), AuthenticationStatus::Authenticated);

        // Neither the password nor the token reaches the console.
        QVERIFY(!g_log.isEmpty());
        QVERIFY(logLinesWith(QStringLiteral("p@ss")).isEmpty());
        QVERIFY(logLinesWith(QStringLiteral("tok-new")).isEmpty());
    }

    void signInWithoutUsableTokenStoresNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        const QByteArray user = R"("object":{"id":"u-9","business":{"id":"biz-1"},"branches":[{"id":"b-1"}]})";
        QTest::newRow("no message") << 200 << "{" + user + "}" << kBadAnswer;
        QTest::newRow("message null") << 200 << R"({"message":null,)" + user + "}" << kBadAnswer;
        QTest::newRow("message a number") << 200 << R"({"message":12,)" + user + "}" << kBadAnswer;
        QTest::newRow("message empty") << 200 << R"({"message":"",)" + user + "}" << kBadAnswer;
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Login yoki parol xato"})") << kBadAnswer;
        QTest::newRow("409") << 409 << QByteArray(R"({"message":"tok"})") << kBadAnswer;
        QTest::newRow("object missing") << 200 << QByteArray(R"({"message":"tok"})") << "type mismatch";
        QTest::newRow("500") << 500 << QByteArray() << "network:Server Error:500";
    }

    void signInWithoutUsableTokenStoresNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        m_server->on("POST", "/api/auth/login", FakeResponse::json(status, body));
        QCOMPARE(outcomeOf(m_client->authenticate({"ali", "p"})), outcome);
        QCOMPARE(writtenKeys(), QStringList());
        QCOMPARE(runTask(m_client->currentToken()), std::nullopt);
        QCOMPARE(m_client->authenticationStatus(), AuthenticationStatus::Unauthenticated);
        QCOMPARE(runTask(m_userStorage->fetchUserId()), QString());
    }

    // --- addresses ---

    void queryValuesAreEncodedInOrder() {
        m_server->on("GET", "/api/search", FakeResponse::empty(200));
        runTask(m_client->http().get(
            QStringLiteral("search"),
            {{"name", "a+b c"}, {"page", "0"}, {"q", "x&y=z/?#%"}, {"uz", QString::fromUtf8("ў")}, {"a", ""}}));
        const RecordedRequest request = m_server->lastRequest();
        QCOMPARE(request.rawQuery, QByteArray("name=a%2Bb%20c&page=0&q=x%26y%3Dz%2F%3F%23%25&uz=%D1%9E&a="));
        QCOMPARE(request.queryValue("name"), QStringLiteral("a+b c"));
        QCOMPARE(request.queryValue("q"), QStringLiteral("x&y=z/?#%"));
    }

    void dataSegmentsStayInTheirSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("rawPath");
        QTest::newRow("plain") << "42" << QByteArray("/api/business/42");
        QTest::newRow("empty") << "" << QByteArray("/api/business/");
        QTest::newRow("slash and dots") << "../admin/x" << QByteArray("/api/business/..%2Fadmin%2Fx");
        QTest::newRow("query and fragment") << "1?all=true#x" << QByteArray("/api/business/1%3Fall%3Dtrue%23x");
        QTest::newRow("percent") << "%2F" << QByteArray("/api/business/%252F");
    }

    void dataSegmentsStayInTheirSegment() {
        QFETCH(QString, id);
        QFETCH(QByteArray, rawPath);
        m_server->route("*", Match::Prefix, "/api/", FakeResponse::json(200, QByteArray(R"({"object":{}})")));
        runTask(m_client->fetchObject<Item>(apiRequest("GET", "business/" + pathSegment(id), {{"k", "v"}})));
        QCOMPARE(m_server->lastRequest().rawPath, rawPath);
        QCOMPARE(m_server->lastRequest().rawQuery, QByteArray("k=v"));
    }

    void dotSegmentIsRefusedBeforeSending() {
        const auto operation = [this](QString id) -> QCoro::Task<Item> {
            co_await m_client->requireConnection();
            try {
                HttpRequest request = apiRequest("GET", "business/" + pathSegment(id));
                co_return co_await m_client->fetchObject<Item>(std::move(request));
            } catch (...) {
                ApiClient::rethrowInErrorModel();
            }
        };
        QVERIFY(outcomeOf(operation(QStringLiteral(".."))).startsWith(u"unknown:"));
        QCOMPARE(m_server->requestCount(), 0);
    }

    void pathsJoinTheBaseAsText() {
        m_server->route("*", Match::Prefix, "/", FakeResponse::empty(200));
        runTask(m_client->http().get(QStringLiteral("/customer/import/")));
        QCOMPARE(m_server->lastRequest().rawPath, QByteArray("/api/customer/import/"));
        QCOMPARE(m_client->getImageUrl(QStringLiteral("att 1")),
                 m_server->url("/api/").toString() + QStringLiteral("attachment/download/att%201"));
    }

    void downloadFile() {
        m_server->on("GET", "/api/files/report",
                     FakeResponse::text(200, QByteArray("\x00\x01PK", 4), "application/zip"));
        QCOMPARE(runTask(m_client->downloadFile(QStringLiteral("files/report?type=xlsx&d=2024-01-31"))),
                 QByteArray("\x00\x01PK", 4));
        QCOMPARE(m_server->lastRequest().rawQuery, QByteArray("type=xlsx&d=2024-01-31"));
        m_server->on("GET", "/api/files/report", FakeResponse::empty(404));
        QCOMPARE(outcomeOf(m_client->downloadFile(QStringLiteral("files/report"))),
                 QStringLiteral("unknown:Exception: Failed to download file: 404"));
    }

    void downloadThatBringsNoWholeFileFails_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        const QString refused = QStringLiteral("unknown:Exception: Failed to download file: %1");
        const QString cut = QStringLiteral("network:Connection Error:-");
        QTest::newRow("no content") << FakeResponse::empty(204) << refused.arg(204);
        QTest::newRow("created") << FakeResponse::text(201, QByteArray("%PDF-1.4"), "application/pdf")
                                 << refused.arg(201);
        QTest::newRow("refused") << FakeResponse::json(400, QByteArray(R"({"message":"no"})")) << refused.arg(400);
        QTest::newRow("server error") << FakeResponse::text(500, QByteArray("oops"))
                                      << QStringLiteral("network:Server Error:500");
        QTest::newRow("dropped") << FakeResponse::drop() << cut;
        QTest::newRow("shorter than its length")
            << FakeResponse::text(200, QByteArray("%PDF-1.4 par"), "application/pdf")
                   .withHeader("Content-Length", "4000")
                   .closingAfter(50ms)
            << cut;
        QTest::newRow("closed after some pieces") << FakeResponse::text(200, QByteArray(600, 'x'), "application/pdf")
                                                         .withHeader("Content-Length", "5000")
                                                         .inPieces(200, 20ms)
                                                         .closingAfter(30ms)
                                                  << cut;
    }
    // A download is the whole file or a failure: nothing cut short reaches a caller as a file
    // (an empty 200 comes back empty; each caller says what that means to it).
    void downloadThatBringsNoWholeFileFails() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        m_server->on("GET", "/api/purchase/p-1/pdf", answer);
        QCOMPARE(outcomeOf(m_client->downloadFile(QStringLiteral("purchase/p-1/pdf"))), outcome);
    }

    // --- the log and timing steps ---

    // By default one line per request, with no body in it; a failure is a warning.
    void defaultLogIsOneLinePerRequest() {
        signInWithToken("tok-secret");
        m_server->on("POST", "/api/user/edit",
                     FakeResponse::json(200, QByteArray(R"({"object":[{"id":"u","name":"Olma"}]})")));
        runTask(m_client->http().post(QStringLiteral("user/edit"), json(R"({"name":"Nok"})")));
        QStringList lines = logLinesWith(QStringLiteral("[HTTP]"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(u"[HTTP] ← 200 POST http://127.0.0.1:"), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(u"/api/user/edit (37 bytes, "), qPrintable(lines.first()));
        for (const char* part : {"Olma", "Nok", "tok-secret", "Authorization"})
            QVERIFY2(logLinesWith(QLatin1String(part)).isEmpty(), part);

        g_log.clear();
        m_server->on("POST", "/api/user/edit", FakeResponse::json(500, QByteArray(R"({"message":"Olma"})")));
        QVERIFY_THROWS_EXCEPTION(HttpFailure, runTask(m_client->http().post(QStringLiteral("user/edit"), json("{}"))));
        lines = logLinesWith(QStringLiteral("[HTTP]"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(u"[HTTP] ✖ POST http://127.0.0.1:"), qPrintable(lines.first()));
        QCOMPARE(g_warnings.filter(QStringLiteral("[HTTP]")).size(), 1);
        QVERIFY(logLinesWith(QStringLiteral("Olma")).isEmpty());

        // The product search timing is behind its own category too.
        g_log.clear();
        m_server->route("GET", Match::Prefix, "/api/product/search/", FakeResponse::json(200, QByteArray("{}")));
        runTask(m_client->http().get(QStringLiteral("product/search/b-1"), {{"name", "olma"}}));
        QCOMPARE(logLinesWith(QStringLiteral("[HTTP]")).size(), 1);
        QVERIFY(logLinesWith(QStringLiteral("PRODUCT SEARCH")).isEmpty());
    }

    // A sign-in, the permission codes read back, a list of sellers and a refused save: at the
    // default rules the console has one line per request and none of the answers' contents.
    void defaultLogHoldsNoSessionDetails() {
        routeSignIn("tok-log");
        m_server->route(
            "GET", Match::Prefix, "/api/user/get-traders-by-branch/",
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"s-1","firstName":"Dilnoza"}]})")));
        m_server->on("POST", "/api/brand",
                     FakeResponse::json(409, QByteArray(R"({"success":false,"message":"Bunday tur bor"})")));
        g_log.clear();
        runTask(m_client->authenticate({"ali", "p"}));
        QCOMPARE(runTask(m_userStorage->fetchPermissions()), QStringList{QStringLiteral("TRADER")});
        QCOMPARE(runTask(m_client->getTradersByBranch(QStringLiteral("b-1"))).size(), 1);
        QVERIFY_THROWS_EXCEPTION(NetworkExceptions,
                                 runTask(m_client->fetchAccepted(apiRequest("POST", "brand", {}, json("{}")))));
        QCOMPARE(logLinesWith(QStringLiteral("[HTTP]")).size(), 3);
        for (const char* detail : {"TRADER", "Dilnoza", "s-1", "Bunday tur bor", "biz-1"})
            QVERIFY2(logLinesWith(QLatin1String(detail)).isEmpty(), qPrintable(g_log.join(u'\n')));
        QCOMPARE(g_log.size(), 3);
    }

    void logMasksCredentials() {
        const LogRules rules(QStringLiteral("kavsar.http.body.debug=true"));
        signInWithToken("tok-secret");
        m_server->on("POST", "/api/user/edit",
                     FakeResponse::json(200, QByteArray(R"({"object":{"id":"u","password":"from-server"}})")));
        runTask(m_client->http().post(
            QStringLiteral("user/edit"),
            json(R"({"user":{"username":"ali","password":"hunter2"},"list":[{"password":"x9"}]})")));
        QVERIFY(!logLinesWith(QStringLiteral("[HTTP] → POST")).isEmpty());
        QVERIFY(!logLinesWith(QStringLiteral("Authorization: <masked>")).isEmpty());
        QVERIFY(!logLinesWith(QStringLiteral("\"username\":\"ali\"")).isEmpty());
        for (const char* secret : {"tok-secret", "hunter2", "x9", "from-server"})
            QVERIFY2(logLinesWith(QLatin1String(secret)).isEmpty(), secret);

        m_server->on("POST", "/api/user/edit",
                     FakeResponse::json(500, QByteArray(R"({"message":"x","password":"in-failure"})")));
        QVERIFY_THROWS_EXCEPTION(HttpFailure, runTask(m_client->http().post(QStringLiteral("user/edit"), json("{}"))));
        QVERIFY(!logLinesWith(QStringLiteral("[HTTP] ✖")).isEmpty());
        QVERIFY(logLinesWith(QStringLiteral("in-failure")).isEmpty());
    }

    void productSearchIsTimed() {
        const LogRules rules(QStringLiteral("kavsar.http.timing.info=true"));
        m_server->route("GET", Match::Prefix, "/api/product/search/",
                        FakeResponse::json(200, QByteArray(R"({"object":[{"id":"1"},{"id":"2"}]})")));
        runTask(m_client->http().get(QStringLiteral("product/search/b-1"), {{"name", "olma"}, {"page", "0"}}));
        QStringList lines = logLinesWith(QStringLiteral("⏱️ PRODUCT SEARCH: "));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(u" ms | status: 200 | items: 2 | search: olma"), qPrintable(lines.first()));

        m_server->route("GET", Match::Prefix, "/api/product/search/", FakeResponse::empty(500));
        QVERIFY_THROWS_EXCEPTION(HttpFailure, runTask(m_client->http().get(QStringLiteral("product/search/b-1"))));
        lines = logLinesWith(QStringLiteral("❌ PRODUCT SEARCH ERROR: "));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(u" ms | status: 500"));

        g_log.clear();
        m_server->on("GET", "/api/product/all", FakeResponse::empty(200));
        runTask(m_client->http().get(QStringLiteral("product/all"), {{"name", "olma"}}));
        QVERIFY(logLinesWith(QStringLiteral("PRODUCT SEARCH")).isEmpty());
    }

private:
    // Whether the reports never go back and end at `total`, each naming that total.
    static bool risesTo(const QList<std::pair<qint64, qint64>>& reports, qint64 total) {
        qint64 previous = 0;
        for (const auto& [done, whole] : reports) {
            if (done < previous || whole != total || done > total) {
                qWarning() << "report" << done << "of" << whole << "after" << previous << "for a total of" << total;
                return false;
            }
            previous = done;
        }
        return !reports.isEmpty() && reports.last().first == total;
    }

    std::unique_ptr<ApiClient> makeClient(QUrl base = {}, std::chrono::milliseconds connect = 2s,
                                          std::chrono::milliseconds receive = 2s, bool online = true) {
        return makeClientWith({base.isEmpty() ? m_server->url("/api/") : base, connect, receive}, online);
    }

    std::unique_ptr<ApiClient> makeClientWith(const HttpClientSettings& http, bool online = true) {
        ApiClientSettings settings;
        settings.http = http;
        QList<ProbeTarget> targets{{QStringLiteral("127.0.0.1"), closedPort()}};
        if (online)
            targets.append({QStringLiteral("127.0.0.1"), m_server->port()});
        settings.checker = std::make_shared<ReachabilityChecker>(targets, 2s);
        return std::make_unique<ApiClient>(*m_userStorage, settings);
    }

    void signInWithToken(const char* token) {
        AccessToken held;
        held.accessToken = QLatin1String(token);
        held.tokenType = QStringLiteral("bearer");
        runTask(m_client->tokenStep().setToken(held));
        writtenKeys().clear();
    }

    void routeSignIn(const QByteArray& token) {
        m_server->on(
            "POST", "/api/auth/login",
            FakeResponse::json(200, R"({"success":true,"message":")" + token +
                                        R"(","object":{"id":"u-9","username":"ali","role":{"permissions":)"
                                        R"(["TRADER"]},"business":{"id":"biz-1"},"branches":[{"id":"b-1"}]}})"));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_userStorage;
    std::optional<FakeHttpServer> m_server;
    std::unique_ptr<ApiClient> m_client;
    int m_globalLogouts = 0;
};

KAVSAR_TEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
