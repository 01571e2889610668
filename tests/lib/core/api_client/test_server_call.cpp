#include "core/api_client/server_call.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

Q_DECLARE_METATYPE(kavsar::Accepts)

namespace {

const QByteArray kProxyPage = "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>";
// A server that failed inside, its exception in "message".
const QByteArray kExceptionMessage =
    "{\"message\":\"java.lang.NullPointerException: Cannot invoke \\\"com.shop.Branch.getId()\\\" because "
    "\\\"branch\\\" is null\"}";
const QByteArray kStackTraceMessage = "{\"message\":\"Request failed\\n\\tat com.shop.Trade.save(Trade.java:12)\"}";
const QByteArray kErrorInWords = R"({"message":"Error: nom band"})";

// What became of a call: "accepted", or the failure's kind and what a user is told of it.
QString outcomeOf(ApiClient& client, const Accepts& accepts) {
    try {
        const ServerAnswer answer = runTask(callServer(client, apiRequest("PUT", QStringLiteral("thing")), accepts));
        return answer.nothingStored() ? QStringLiteral("nothing stored") : QStringLiteral("accepted");
    } catch (const ServerRefusal&) {
        return QStringLiteral("refused: ") + shownReason(std::current_exception());
    } catch (const ServerFault&) {
        return QStringLiteral("fault: ") + shownReason(std::current_exception());
    } catch (const NetworkExceptions&) {
        return QStringLiteral("transport: ") + shownReason(std::current_exception());
    }
}

}  // namespace

class TestServerCall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<kavsar::testing::ClientFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void judging_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<Accepts>("accepts");
        QTest::addColumn<QString>("outcome");

        const Accepts envelope = Accepts::envelope({200, 201});
        const Accepts successTrue = Accepts::successTrue();
        Accepts withNothing = Accepts::envelope();
        withNothing.nothingStatuses = {404};

        QTest::newRow("an envelope") << FakeResponse::json(200, QByteArray(R"({"object":1})")) << envelope
                                     << "accepted";
        QTest::newRow("a proxy's page with 200 is no success")
            << FakeResponse::text(200, kProxyPage, "text/html") << Accepts::statusOnly()
            << "fault: Server bilan aloqa yo‘q";
        QTest::newRow("a proxy's page labelled JSON")
            << FakeResponse::text(200, kProxyPage, "application/json") << envelope << "fault: Server bilan aloqa yo‘q";
        QTest::newRow("plain text where an envelope is read")
            << FakeResponse::text(200, "OK") << envelope << "fault: Server bilan aloqa yo‘q";
        QTest::newRow("a JSON list where an envelope is read")
            << FakeResponse::json(200, QByteArray("[1,2]")) << envelope << "fault: Server bilan aloqa yo‘q";
        QTest::newRow("a 403 with a normal-looking body is no data")
            << FakeResponse::json(403, QByteArray(R"({"success":true,"object":[{"id":1}]})")) << envelope
            << "refused: 403";
        QTest::newRow("a refusal with the server's message")
            << FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Bunday nom bor"})")) << envelope
            << "refused: Bunday nom bor";
        QTest::newRow("a 404 carrying success true is a refusal")
            << FakeResponse::json(404, QByteArray(R"({"success":true,"message":null})")) << successTrue
            << "refused: 404";
        QTest::newRow("success false on 200 is a refusal")
            << FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Ruxsat yo‘q"})")) << successTrue
            << "refused: Ruxsat yo‘q";
        QTest::newRow("no success key where it must be true")
            << FakeResponse::json(200, QByteArray(R"({"object":1})")) << successTrue << "refused: 200";
        QTest::newRow("a 500 with a stack trace tells its message, never the body")
            << FakeResponse::json(500, QByteArray(R"({"message":"Ichki xato","trace":"java.lang.NullPointer"})"))
            << envelope << "fault: Ichki xato";
        QTest::newRow("a 500 whose message is the server's exception tells its status")
            << FakeResponse::json(500, kExceptionMessage) << envelope << "fault: 500";
        QTest::newRow("a refusal whose message is a stack trace tells its status")
            << FakeResponse::json(400, kStackTraceMessage) << envelope << "refused: 400";
        QTest::newRow("a message naming an error in words is the server's")
            << FakeResponse::json(400, kErrorInWords) << envelope << "refused: Error: nom band";
        QTest::newRow("a 500 without a body") << FakeResponse::empty(500) << envelope << "fault: 500";
        QTest::newRow("a 502 page") << FakeResponse::text(502, kProxyPage, "text/html") << envelope << "fault: server o‘z vaqtida javob bermadi, qayta urinib ko‘ring";
        QTest::newRow("a cut JSON body") << FakeResponse::text(200, R"({"object":)", "application/json") << envelope
                                         << "fault: Server bilan aloqa yo‘q";
        QTest::newRow("a 401 without a body") << FakeResponse::empty(401) << envelope << "refused: 401";
        QTest::newRow("a status that says nothing is stored")
            << FakeResponse::json(404, QByteArray(R"({"message":"not found"})")) << withNothing << "nothing stored";
        QTest::newRow("no answer at all") << FakeResponse::drop() << envelope << "transport: Server bilan aloqa yo‘q";
        QTest::newRow("a bare true where JSON is read")
            << FakeResponse::json(200, QByteArray("true")) << Accepts::json() << "accepted";
        QTest::newRow("no body where JSON is read") << FakeResponse::empty(200) << Accepts::json() << "accepted";
        QTest::newRow("a 204 with any success status")
            << FakeResponse::empty(204) << Accepts::anySuccessStatus() << "accepted";
        const Accepts belowServerErrors = Accepts::anyAnswerBelow500(Accepts::json());
        QTest::newRow("a 404 read as an answer")
            << FakeResponse::json(404, QByteArray("false")) << belowServerErrors << "accepted";
        QTest::newRow("a 500 where every answer below it is read")
            << FakeResponse::json(500, QByteArray("true")) << belowServerErrors << "fault: 500";
        QTest::newRow("a proxy's page where every answer is read")
            << FakeResponse::text(404, kProxyPage, "text/html") << belowServerErrors
            << "fault: Server bilan aloqa yo‘q";
        Accepts onlyOk = Accepts::statusOnly();
        QTest::newRow("a 201 where only 200 takes it is a fault")
            << FakeResponse::json(201, QByteArray("{}")) << onlyOk << "fault: 201";
        onlyOk.otherAnswersRefuse = true;
        QTest::newRow("a 201 refused where other answers refuse")
            << FakeResponse::json(201, QByteArray(R"({"message":"Nom band"})")) << onlyOk << "refused: Nom band";
        QTest::newRow("a 503 stays a fault where other answers refuse")
            << FakeResponse::empty(503) << onlyOk << "fault: 503";
        QTest::newRow("every answer: a 403 envelope is read")
            << FakeResponse::json(403, QByteArray(R"({"object":[]})"))
            << Accepts::anyAnswerBelow500(Accepts::envelope()) << "accepted";
        QTest::newRow("every answer: a proxy's page is still none")
            << FakeResponse::text(200, kProxyPage, "text/html") << Accepts::anyAnswerBelow500(Accepts::envelope())
            << "fault: Server bilan aloqa yo‘q";
        QTest::newRow("success true on any status") << FakeResponse::json(404, QByteArray(R"({"success":true})"))
                                                    << Accepts::anyAnswerBelow500(Accepts::successTrue()) << "accepted";
        QTest::newRow("success false on any status")
            << FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Yo‘q"})"))
            << Accepts::anyAnswerBelow500(Accepts::successTrue()) << "refused: Yo‘q";
    }

    // A refusal worded as the call's own failure: the server's message, else the call's phrase.
    void aRequiredTokenSignsOrStopsTheRequest_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("signed in") << "tok-1"
                                   << "Bearer tok-1";
        QTest::newRow("signed out") << QString() << "refused: Token topilmadi";
        QTest::newRow("a blank token") << ""
                                       << "refused: Token topilmadi";
    }
    void aRequiredTokenSignsOrStopsTheRequest() {
        QFETCH(QString, stored);
        QFETCH(QString, outcome);
        if (stored.isNull())
            m_fixture->signOut();
        else
            m_fixture->signIn(stored);
        QString seen;
        try {
            const HttpRequest sent = runTask(withRequiredToken(
                *m_fixture->client, apiRequest("PUT", QStringLiteral("thing"), {}, boost::json::value(7))));
            // The request is the one given, with the header added.
            QCOMPARE(sent.method, QByteArray("PUT"));
            QCOMPARE(sent.path, QStringLiteral("thing"));
            QVERIFY(std::holds_alternative<boost::json::value>(sent.body));
            seen = QString::fromUtf8(sent.header("Authorization"));
        } catch (const PlainException& error) {
            seen = QStringLiteral("refused: ") + error.message();
        }
        QCOMPARE(seen, outcome);
        QVERIFY(m_fixture->server.requests().isEmpty());
    }
    void aRefusalAsAPlainFailure_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("statusAfter");
        QTest::addColumn<QString>("text");
        QTest::newRow("the server's message")
            << FakeResponse::json(409, QByteArray(R"({"message":"Band"})")) << true << "Exception: Band";
        QTest::newRow("the phrase and the status") << FakeResponse::empty(404) << true << "Exception: Xato: 404";
        QTest::newRow("the phrase alone") << FakeResponse::empty(404) << false << "Exception: Xato: ";
    }
    void aRefusalAsAPlainFailure() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, statusAfter);
        QFETCH(QString, text);
        m_fixture->server.on("PUT", QStringLiteral("/api/thing"), answer);
        try {
            runTask(callServer(*m_fixture->client, apiRequest("PUT", QStringLiteral("thing")), Accepts::statusOnly(),
                               refusedAsPlain(QStringLiteral("Xato: "), statusAfter)));
            QFAIL("a refusal was taken");
        } catch (const PlainException& refused) {
            QCOMPARE(refused.text(), text);
        }
    }

    // Where any answer that is not accepted reads as "nothing": a refusal and a fault are none;
    // the accepted answer is handed on whole.
    void anAnswerNotAcceptedIsNone() {
        HttpResponse response;
        response.status = 200;
        response.headers = {{"Content-Type", "application/json"}};
        response.raw = R"({"success":true,"object":[1]})";
        response.data = boost::json::parse(response.raw.constData());
        const std::optional<ServerAnswer> accepted = acceptedAnswer(response, Accepts::successTrue());
        QVERIFY(accepted);
        QCOMPARE(accepted->objectArray().size(), std::size_t(1));

        response.status = 403;
        QVERIFY(!acceptedAnswer(response, Accepts::successTrue()));

        response.status = 200;
        response.headers = {{"Content-Type", "text/html"}};
        response.raw = kProxyPage;
        response.data = boost::json::value(kProxyPage.constData());
        QVERIFY(!acceptedAnswer(response, Accepts::statusOnly()));
    }
    void judging() {
        QFETCH(FakeResponse, answer);
        QFETCH(Accepts, accepts);
        QFETCH(QString, outcome);
        m_fixture->server.on("PUT", QStringLiteral("/api/thing"), answer);
        QCOMPARE(outcomeOf(*m_fixture->client, accepts), outcome);
    }

    // A record of the wrong shape is the server's fault, told without the reader's words.
    void wrongShapeIsAFault() {
        m_fixture->server.on("PUT", QStringLiteral("/api/thing"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"id":[1]}})")));
        const ServerAnswer answer =
            runTask(callServer(*m_fixture->client, apiRequest("PUT", QStringLiteral("thing")), Accepts::envelope()));
        QVERIFY_THROWS_EXCEPTION(ServerFault, answer.objectArray());
        try {
            answer.objectElements();
            QFAIL("an object is no list");
        } catch (const ServerFault&) {
            const QString shown = shownReason(std::current_exception());
            QCOMPARE(shown, QStringLiteral("Server bilan aloqa yo‘q"));
        }
    }

    // The client's writes judged by status count a proxy's page as the failure it is.
    void writeAnsweredByAProxyPageFails() {
        m_fixture->server.on("POST", QStringLiteral("/api/brand"), FakeResponse::text(200, kProxyPage, "text/html"));
        QVERIFY_THROWS_EXCEPTION(NetworkExceptions, runTask(m_fixture->client->fetchAccepted(
                                                        apiRequest("POST", QStringLiteral("brand")), {200, 201})));
        m_fixture->server.on("POST", QStringLiteral("/api/brand"), FakeResponse::json(201, QByteArray("{}")));
        QVERIFY(runTask(m_fixture->client->fetchAccepted(apiRequest("POST", QStringLiteral("brand")), {200, 201})));
    }

    // A refusal is told by its status whatever its body; a 5xx says nothing of whether the write
    // was stored, whatever its body, so it stays a fault that the look-up of a lost answer takes.
    void anUnreadableAnswerToAWrite_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("lost");
        QTest::newRow("409") << 409 << false;
        QTest::newRow("500") << 500 << true;
        QTest::newRow("503") << 503 << true;
    }
    void anUnreadableAnswerToAWrite() {
        QFETCH(int, status);
        QFETCH(bool, lost);
        m_fixture->server.on("POST", QStringLiteral("/api/brand"),
                             FakeResponse::json(status, QByteArray("{\"success\":")));
        std::exception_ptr failure;
        try {
            runTask(m_fixture->client->fetchAccepted(apiRequest("POST", QStringLiteral("brand"))));
        } catch (...) {
            failure = std::current_exception();
        }
        QVERIFY(failure);
        QCOMPARE(answerLost(failure), lost);
    }

    // A write that found no one to take it was never sent, and may go again without a look-up;
    // one whose connection closed after it went out may be stored.
    void aWriteThatNeverLeftIsNoLostAnswer_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("lost");
        QTest::newRow("connection refused") << true << false;
        QTest::newRow("connection closed after the write arrived") << false << true;
    }
    void aWriteThatNeverLeftIsNoLostAnswer() {
        QFETCH(bool, refused);
        QFETCH(bool, lost);
        m_fixture->server.on("POST", QStringLiteral("/api/brand"), FakeResponse::drop());
        if (refused) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            m_fixture->settings.http.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
            m_fixture->restartClient();
        }
        HttpRequest write = apiRequest("POST", QStringLiteral("brand"), {}, boost::json::value(boost::json::object{}));
        sendAtMostOnce(write);
        std::exception_ptr failure;
        try {
            runTask(m_fixture->client->fetchAccepted(std::move(write)));
        } catch (...) {
            failure = std::current_exception();
        }
        QVERIFY(failure);
        QCOMPARE(answerLost(failure), lost);
        QCOMPARE(m_fixture->server.requestCount(), refused ? 0 : 1);
    }

    // The plain word follows the user's language; what the server said stays as it said it.
    void plainWordInTheUsersLanguage() {
        Tr tr(*ApiClient::preferences(), QStringLiteral("ru_RU"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        const std::exception_ptr fault =
            std::make_exception_ptr(ServerFault(std::nullopt, std::nullopt, QStringLiteral("html")));
        QCOMPARE(shownReason(fault, tr), QStringLiteral("Нет связи с сервером"));
        QCOMPARE(failureText(QStringLiteral("Не сохранено"), fault, tr),
                 QStringLiteral("Не сохранено: Нет связи с сервером"));
        const std::exception_ptr refused = std::make_exception_ptr(ServerRefusal(403, QStringLiteral("Ruxsat yo‘q")));
        QCOMPARE(shownReason(refused, tr), QStringLiteral("Ruxsat yo‘q"));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(shownReason(fault, tr), QStringLiteral("No connection to the server"));
    }

    // A status the program can say more of is told in the user's language, from whichever
    // failure carries it; the server's own words still come first.
    void aStatusWithWordsInTheUsersLanguage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("413, ru") << 413 << "ru" << QString::fromUtf8("файл больше, чем принимает сервер");
        QTest::newRow("413, en") << 413 << "en" << QStringLiteral("the file is larger than the server accepts");
        QTest::newRow("504, ru") << 504 << "ru" << QString::fromUtf8("сервер не ответил вовремя, попробуйте ещё раз");
        QTest::newRow("502, en") << 502 << "en" << QStringLiteral("the server did not answer in time, try again");
        QTest::newRow("301, en") << 301 << "en"
                                 << QStringLiteral(
                                        "the server redirects to another address: check the server address in the "
                                        "settings");
        QTest::newRow("503 stays its number") << 503 << "en" << QStringLiteral("503");
    }
    void aStatusWithWordsInTheUsersLanguage() {
        QFETCH(int, status);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        Tr tr(*ApiClient::preferences(), QStringLiteral("ru_RU"));
        QVERIFY(tr.setLanguage(language));
        QCOMPARE(shownReason(std::make_exception_ptr(ServerFault(status, std::nullopt, QStringLiteral("page"))), tr),
                 shown);
        QCOMPARE(shownReason(std::make_exception_ptr(NoInternetConnection::forAnswer(status, std::nullopt)), tr),
                 shown);
        const std::exception_ptr said =
            std::make_exception_ptr(NoInternetConnection::forAnswer(status, QStringLiteral("Rasm juda katta")));
        QCOMPARE(shownReason(said, tr), QStringLiteral("Rasm juda katta"));
    }

private:
    std::unique_ptr<kavsar::testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_GUILESS_MAIN(TestServerCall)
#include "test_server_call.moc"
