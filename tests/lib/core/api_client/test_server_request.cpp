#include "core/api_client/server_request.h"

#include "core/api_client/api_client.h"
#include "core/api_client/steps/token_step.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QTest>

#include <boost/json.hpp>

#include <chrono>

using namespace std::chrono_literals;

using namespace kavsar;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

class TestServerRequest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<kavsar::testing::ClientFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The stored business goes where the call names it, encoded as a segment in the path, as
    // given in the query and the body; the other fields stay as written.
    void theBusinessIsFilledInWhereNamed() {
        m_fixture->setSession(QStringLiteral("biz/1 ?"), QStringLiteral("u1"), {});
        m_fixture->server.route("POST", kavsar::testing::Match::Prefix, QStringLiteral("/api/things/"),
                                FakeResponse::json(200, QByteArray("{}")));
        boost::json::object body;
        body["name"] = "{businessId} is a text";
        body["businessId"] = "{businessId}";
        body["count"] = 2;
        ServerRequest request =
            ServerRequest::post(QStringLiteral("things/{businessId}/list"), boost::json::value(body));
        request.query = {{QStringLiteral("businessId"), QStringLiteral("{businessId}")},
                         {QStringLiteral("page"), QStringLiteral("0")}};
        runTask(sendRequest(*m_fixture->client, std::move(request)));

        QCOMPARE(m_fixture->server.requests().size(), 1);
        const auto& sent = m_fixture->server.requests().first();
        QCOMPARE(sent.rawPath, QByteArray("/api/things/biz%2F1%20%3F/list"));
        QCOMPARE(sent.queryItems,
                 (QList<std::pair<QString, QString>>{{QStringLiteral("businessId"), QStringLiteral("biz/1 ?")},
                                                     {QStringLiteral("page"), QStringLiteral("0")}}));
        QCOMPARE(sent.body, QByteArray(R"({"name":"{businessId} is a text","businessId":"biz/1 ?","count":2})"));
    }

    // In a form, only a plain field whose whole value is the slot takes the business; a file's
    // content stays as it is.
    void aFormsPlainFieldTakesTheBusiness() {
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("u1"), {});
        m_fixture->server.on("POST", QStringLiteral("/api/car"), FakeResponse::json(200, QByteArray("{}")));
        const QByteArray slot = kBusinessIdSlot.toUtf8();
        MultipartForm form{{"businessId", {}, {}, slot},
                           {"note", {}, {}, "in " + slot},
                           {"file", QStringLiteral("slot.txt"), "text/plain", slot}};
        runTask(sendRequest(*m_fixture->client, ServerRequest::post(QStringLiteral("car"), std::move(form))));

        QCOMPARE(m_fixture->server.requests().size(), 1);
        const QByteArray sent = m_fixture->server.requests().first().body;
        QVERIFY2(sent.contains("name=\"businessId\"\r\n\r\nbiz-7\r\n"), sent.constData());
        QVERIFY2(sent.contains("name=\"note\"\r\n\r\nin {businessId}\r\n"), sent.constData());
        QVERIFY2(sent.contains("filename=\"slot.txt\"\r\nContent-Type: text/plain\r\n\r\n{businessId}\r\n"),
                 sent.constData());
    }

    void theStoredTokenSignsOrStopsTheRequest_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("signed in") << "tok-1" << QByteArray("Bearer tok-1");
        QTest::newRow("signed out") << QString() << QByteArray();
        QTest::newRow("a blank token") << "" << QByteArray();
    }
    void theStoredTokenSignsOrStopsTheRequest() {
        QFETCH(QString, stored);
        QFETCH(QByteArray, header);
        if (stored.isNull())
            m_fixture->signOut();
        else
            m_fixture->signIn(stored);
        m_fixture->server.on("GET", QStringLiteral("/api/thing"), FakeResponse::json(200, QByteArray("{}")));
        ServerRequest request = ServerRequest::get(QStringLiteral("thing"));
        request.needsToken = true;
        bool stopped = false;
        try {
            runTask(sendRequest(*m_fixture->client, std::move(request)));
        } catch (const NoStoredToken&) {
            stopped = true;
        }
        QCOMPARE(stopped, header.isEmpty());
        QCOMPARE(m_fixture->server.requests().size(), header.isEmpty() ? 0 : 1);
        if (!header.isEmpty())
            QCOMPARE(m_fixture->server.requests().first().header("Authorization"), header);
        // The pages' question of the session says the same as the layer's signing.
        QCOMPARE(runTask(m_fixture->client->hasToken()), !header.isEmpty());
    }

    void aBusinessIsStoredOrNot_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("has");
        QTest::newRow("a business") << "biz-1" << true;
        QTest::newRow("none") << "" << false;
    }
    void aBusinessIsStoredOrNot() {
        QFETCH(QString, stored);
        QFETCH(bool, has);
        m_fixture->setSession(stored, QStringLiteral("u1"), {});
        QCOMPARE(runTask(m_fixture->client->hasBusiness()), has);
    }

    // The answer is judged as the request says: a refusal the call words itself, a 200 page of
    // a proxy a fault, and where the Part reads anything not accepted as nothing, none.
    void theAnswerIsJudgedAsDescribed_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("forAnswer");
        QTest::addColumn<QString>("outcome");
        const FakeResponse refusal = FakeResponse::json(403, QByteArray(R"({"success":true,"object":[1]})"));
        const FakeResponse page = FakeResponse::text(200, "<html><body>502</body></html>", "text/html");
        const FakeResponse accepted = FakeResponse::json(200, QByteArray(R"({"success":true,"object":[1]})"));
        QTest::newRow("a refusal, worded") << refusal << false << "Xato: 403";
        QTest::newRow("a refusal, as nothing") << refusal << true << "none";
        QTest::newRow("a page, a fault") << page << false << "fault";
        QTest::newRow("a page, as nothing") << page << true << "none";
        QTest::newRow("accepted") << accepted << false << "1";
        QTest::newRow("accepted, for an answer") << accepted << true << "1";
        QTest::newRow("a 500 still fails") << FakeResponse::empty(500) << true << "fault";
    }
    void theAnswerIsJudgedAsDescribed() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, forAnswer);
        QFETCH(QString, outcome);
        m_fixture->server.on("GET", QStringLiteral("/api/thing"), answer);
        ServerRequest request = ServerRequest::get(QStringLiteral("thing"), {}, Accepts::successTrue());
        request.refused = refusedAsPlain(QStringLiteral("Xato: "), true);
        QString seen;
        try {
            std::optional<ServerAnswer> got;
            if (forAnswer)
                got = runTask(sendForAnswer(*m_fixture->client, std::move(request)));
            else
                got = runTask(sendRequest(*m_fixture->client, std::move(request)));
            seen = got ? QString::number(got->objectArray().size()) : QStringLiteral("none");
        } catch (const PlainException& error) {
            seen = error.message();
        } catch (const ServerFault&) {
            seen = QStringLiteral("fault");
        } catch (const NetworkExceptions&) {
            seen = QStringLiteral("fault");
        }
        QCOMPARE(seen, outcome);
    }

    // A call the server thinks long about waits as long as it says; every other call keeps the
    // client's time-out.
    void aLongAnswerWaitsOnlyWhereTheCallSaysSo_data() {
        QTest::addColumn<bool>("waitsLong");
        QTest::newRow("the client's time-out") << false;
        QTest::newRow("the call's own wait") << true;
    }
    void aLongAnswerWaitsOnlyWhereTheCallSaysSo() {
        QFETCH(bool, waitsLong);
        m_fixture->settings.http.receiveTimeout = 300ms;
        m_fixture->restartClient();
        m_fixture->server.on("GET", QStringLiteral("/api/thing"),
                             FakeResponse::json(200, QByteArray("{}")).withDelay(900ms));
        ServerRequest request = ServerRequest::get(QStringLiteral("thing"), {}, Accepts::json());
        if (waitsLong)
            request.answerWait = 5s;
        bool answered = false;
        try {
            runTask(sendRequest(*m_fixture->client, std::move(request)));
            answered = true;
        } catch (const NetworkExceptions&) {
        }
        QCOMPARE(answered, waitsLong);
    }

    // A refused token ends the session; a call that says a refusal is its own service's (a
    // partner platform's) leaves the session as it is.
    void aRefusalSignsOutUnlessTheCallSaysOtherwise_data() {
        QTest::addColumn<bool>("signsOut");
        QTest::newRow("the session's") << true;
        QTest::newRow("another service's") << false;
    }
    void aRefusalSignsOutUnlessTheCallSaysOtherwise() {
        QFETCH(bool, signsOut);
        m_fixture->signIn(QStringLiteral("tok-1"));
        m_fixture->server.on("GET", QStringLiteral("/api/thing"), FakeResponse::json(401, QByteArray("{}")));
        ServerRequest request = ServerRequest::get(QStringLiteral("thing"));
        request.signsOutOnRefusal = signsOut;
        QVERIFY_THROWS_EXCEPTION(NetworkExceptions, runTask(sendRequest(*m_fixture->client, std::move(request))));
        QCOMPARE(m_fixture->client->tokenStep().heldToken().has_value(), !signsOut);
    }

    // A failed answer keeps the status line's phrase, whether its body was an object and what
    // of it may be shown as the server's words, for the calls that word a failure by them.
    void aFailureKeepsWhatItsAnswerWas_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QByteArray>("phrase");
        QTest::addColumn<bool>("object");
        QTest::addColumn<QString>("words");
        FakeResponse worded = FakeResponse::json(409, QByteArray(R"({"message":"band"})"));
        worded.reason = "Already Taken";
        QTest::newRow("a refusal's envelope, its own phrase")
            << worded << QByteArray("Already Taken") << true << "band";
        QTest::newRow("a refusal in plain text") << FakeResponse::text(404, "no such thing", "text/plain")
                                                 << QByteArray("Not Found") << false << "no such thing";
        QTest::newRow("a fault in plain text")
            << FakeResponse::text(500, "down", "text/plain") << QByteArray("Internal Server Error") << false << "down";
        QTest::newRow("a fault's page says nothing")
            << FakeResponse::text(502, "<html><body>Bad Gateway</body></html>", "text/html")
            << QByteArray("Bad Gateway") << false << QString();
    }
    void aFailureKeepsWhatItsAnswerWas() {
        QFETCH(FakeResponse, answer);
        QFETCH(QByteArray, phrase);
        QFETCH(bool, object);
        QFETCH(QString, words);
        m_fixture->server.on("GET", QStringLiteral("/api/thing"), answer);
        const auto check = [&](const auto& failure) {
            QCOMPARE(failure.reasonPhrase(), phrase);
            QCOMPARE(failure.bodyWasObject(), object);
            QCOMPARE(failure.shownWords().value_or(QString()), words);
        };
        try {
            runTask(sendRequest(*m_fixture->client, ServerRequest::get(QStringLiteral("thing"))));
            QFAIL("a failure was accepted");
        } catch (const ServerRefusal& refusal) {
            check(refusal);
        } catch (const ServerFault& fault) {
            check(fault);
        }
    }

    // The answer's body is reported as it comes in, after its status, so that a caller may stop
    // a download past the size it takes.
    void theAnswerIsFollowedAsItComes() {
        m_fixture->server.on("GET", QStringLiteral("/api/thing"),
                             FakeResponse::json(200, QByteArray(R"({"object":")") + QByteArray(4000, 'x') + "\"}"));
        ServerRequest request = ServerRequest::get(QStringLiteral("thing"));
        int started = 0;
        qint64 received = 0;
        request.answerStarted = [&started](int status) { started = status; };
        request.downloadProgress = [&received, &started](qint64 done, qint64) {
            QCOMPARE(started, 200);
            received = done;
        };
        runTask(sendRequest(*m_fixture->client, std::move(request)));
        QCOMPARE(started, 200);
        QCOMPARE(received, qint64(11 + 4000 + 2));
    }

    // A PUT whose connection closes before its answer goes out again by the network layer's own
    // rule, unless it moves money: then it goes once and its outcome is for a look-up.
    void aWriteOfMoneyGoesOutOnce_data() {
        QTest::addColumn<bool>("atMostOnce");
        QTest::addColumn<int>("sent");
        QTest::newRow("an ordinary PUT") << false << 2;
        QTest::newRow("a write of money") << true << 1;
    }
    void aWriteOfMoneyGoesOutOnce() {
        QFETCH(bool, atMostOnce);
        QFETCH(int, sent);
        m_fixture->server.on("PUT", QStringLiteral("/api/thing"), FakeResponse::drop());
        ServerRequest request = ServerRequest::put(QStringLiteral("thing"), boost::json::value(boost::json::object{}));
        request.atMostOnce = atMostOnce;
        QVERIFY_THROWS_EXCEPTION(NetworkExceptions, runTask(sendRequest(*m_fixture->client, std::move(request))));
        QCOMPARE(m_fixture->server.requestCount(), sent);
    }

private:
    std::unique_ptr<kavsar::testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_GUILESS_MAIN(TestServerRequest)
#include "test_server_request.moc"
