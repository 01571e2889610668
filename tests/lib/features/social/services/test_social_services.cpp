// The social chat, posts and stories services against the fake server on 127.0.0.1.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/social/chat/service/social_chat_service.h"
#include "features/social/common/social_http.h"
#include "features/social/posts/service/social_posts_service.h"
#include "features/social/stories/service/social_stories_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

// JSON written with single quotes.
FakeResponse answer(int status, QByteArray text) {
    return FakeResponse::json(status, text.replace('\'', '"'));
}

template <typename Run>
QString serviceFailure(Run run, const Tr& tr) {
    try {
        runTask(run());
    } catch (const std::exception& error) {
        return SocialHttp::describe(error, tr);
    }
    return QStringLiteral("<success>");
}

}  // namespace

class TestSocialServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("tok-9"));
    }
    void cleanup() { m_fixture.reset(); }

    void conversationsCarryTheTokenAndTheirQuery() {
        server().on("GET", QStringLiteral("/api/social/chats"), answer(200, "{'content':[{'id':'c1'},{'id':'c2'}]}"));
        SocialChatService service(*m_fixture->client);
        const auto page = runTask(service.fetchConversations(QStringLiteral("b 1"), QStringLiteral("INSTAGRAM")));
        QCOMPARE(page.content.size(), 2);
        const RecordedRequest request = server().requests().last();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(request.rawQuery, QByteArray("businessId=b%201&page=0&size=50&platform=INSTAGRAM"));
        runTask(service.fetchConversations(QStringLiteral("b1"), QString()));
        QCOMPARE(server().requests().last().rawQuery, QByteArray("businessId=b1&page=0&size=50"));
    }

    // A failure is told by the server's words or the status, never by the body: a proxy's
    // page, a stack trace or the real answer sent with a refusal.
    void onlyTwoHundredIsASuccess_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("failure");
        const QByteArray json = "application/json";
        const QByteArray html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
        const QByteArray trace = R"({"status":500,"error":"Internal Server Error",)"
                                 R"j("trace":"java.lang.IllegalStateException\n\tat uz.Chat.send(Chat.java:3)"})j";
        const QByteArray no = "{\"no\":1}";
        QTest::newRow("send answered 201") << 0 << 201 << no << json << "201";
        QTest::newRow("messages answered 404") << 1 << 404 << no << json << "404";
        QTest::newRow("report answered 500") << 2 << 500 << no << json << "500";
        QTest::newRow("reply answered 201") << 3 << 201 << no << json << "201";
        QTest::newRow("prompt answered 403") << 4 << 403 << no << json << "403";
        QTest::newRow("sync answered 202") << 5 << 202 << no << json << "202";
        QTest::newRow("messages refused with the real answer's body")
            << 1 << 403 << QByteArray(R"([{"id":"m1","text":"Salom"}])") << json << "403";
        QTest::newRow("messages refused in the server's words")
            << 1 << 400 << QByteArray(R"({"message":"Suhbat yopilgan"})") << json << "Suhbat yopilgan";
        QTest::newRow("send with a stack trace") << 0 << 500 << trace << json << "500";
        QTest::newRow("report as a proxy's page with 200")
            << 2 << 200 << html << QByteArray("text/html") << "Server bilan aloqa yo‘q";
        QTest::newRow("sync as a proxy's page with 502") << 5 << 502 << html << QByteArray("text/html")
                                                             << "server o‘z vaqtida javob bermadi, qayta urinib ko‘ring";
    }
    void onlyTwoHundredIsASuccess() {
        QFETCH(int, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        server().route("*", Match::Prefix, QStringLiteral("/api/social/"),
                       FakeResponse::text(status, body, contentType));
        SocialChatService chats(*m_fixture->client);
        SocialPostsService posts(*m_fixture->client);
        const QString failure = serviceFailure(
            [&]() -> QCoro::Task<void> {
                switch (operation) {
                case 0: {
                    auto running = chats.sendMessage(QStringLiteral("c1"), QStringLiteral("Salom"));
                    co_await std::move(running);
                } break;
                case 1: {
                    auto running = chats.fetchMessages(QStringLiteral("c1"));
                    co_await std::move(running);
                } break;
                case 2: {
                    auto running = chats.fetchReport(QStringLiteral("b1"), std::nullopt, std::nullopt);
                    co_await std::move(running);
                } break;
                case 3: {
                    auto running =
                        posts.replyToComment(QStringLiteral("m1"), QStringLiteral("Rahmat"), QStringLiteral("p1"));
                    co_await std::move(running);
                } break;
                case 4: {
                    auto running = posts.updatePrompt(QStringLiteral("p1"), QString());
                    co_await std::move(running);
                } break;
                default: {
                    auto running = posts.syncPosts(QStringLiteral("b1"));
                    co_await std::move(running);
                }
                }
            },
            tr());
        QTEST(failure, "failure");
        // A refused token is the operation's failure only: nobody is signed out.
        QVERIFY(m_fixture->client->tokenStep().heldToken());
    }

    void noTokenSendsNothing() {
        m_fixture->signOut();
        SocialChatService service(*m_fixture->client);
        QCOMPARE(serviceFailure([&] { return service.fetchMessages(QStringLiteral("c1")); }, tr()),
                 QStringLiteral("Exception: Token topilmadi"));
        QCOMPARE(server().requestCount(), 0);
    }

    void requestBodiesAndPaths() {
        server().route("*", Match::Prefix, QStringLiteral("/api/social/"), answer(200, "{'inserted':'5'}"));
        SocialChatService chats(*m_fixture->client);
        SocialPostsService posts(*m_fixture->client);
        runTask(chats.sendMessage(QStringLiteral("c/1"), QStringLiteral("Salom")));
        RecordedRequest sent = server().requests().last();
        QCOMPARE(sent.rawPath, QByteArray("/api/social/chats/c%2F1/send"));
        QCOMPARE(sent.body, QByteArray("{\"message\":\"Salom\"}"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        runTask(posts.replaceReply(QStringLiteral("Yangi"), QStringLiteral("m1"), QStringLiteral("p1"),
                                   QStringLiteral("r1")));
        QCOMPARE(server().requests().last().rawPath, QByteArray("/api/social/posts/p1/comments/m1/replies/r1/replace"));
        QCOMPARE(server().requests().last().method, QByteArray("PUT"));
        QCOMPARE(runTask(posts.syncPosts(QStringLiteral("b1"))), qint64(5));
        QCOMPARE(server().requests().last().rawQuery, QByteArray("businessId=b1"));
        runTask(posts.fetchPage(QStringLiteral("b1"), 2, QStringLiteral("FACEBOOK")));
        QCOMPARE(server().requests().last().rawQuery, QByteArray("businessId=b1&page=2&size=20&platform=FACEBOOK"));
        // An id of dots would reach another endpoint.
        QVERIFY(serviceFailure([&] { return posts.fetchComments(QStringLiteral("..")); }, tr()) !=
                QStringLiteral("<success>"));
    }

    void reportDates_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("none") << QDate() << QDate() << QByteArray("businessId=b1");
        QTest::newRow("start") << QDate(2025, 3, 5) << QDate() << QByteArray("businessId=b1&from=2025-03-05");
        QTest::newRow("end only") << QDate() << QDate(25, 1, 9) << QByteArray("businessId=b1&to=0025-01-09");
    }
    void reportDates() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        server().on("GET", QStringLiteral("/api/social/chats/report"), answer(200, "{'aiAnswered':3}"));
        SocialChatService service(*m_fixture->client);
        const auto optionalOf = [](const QDate& date) { return date.isValid() ? std::optional(date) : std::nullopt; };
        QCOMPARE(runTask(service.fetchReport(QStringLiteral("b1"), optionalOf(from), optionalOf(to))).aiAnswered,
                 qint64(3));
        QTEST(server().requests().last().rawQuery, "query");
    }

    void badShapesFailWhole() {
        server().on("GET", QStringLiteral("/api/social/chats/c1/messages"), answer(200, "[{'id':1},2]"));
        server().on("GET", QStringLiteral("/api/social/chats"), FakeResponse::text(200, "not json"));
        SocialChatService service(*m_fixture->client);
        // The whole read fails, and the reader's words stay in the log.
        QCOMPARE(serviceFailure([&] { return service.fetchMessages(QStringLiteral("c1")); }, tr()),
                 QStringLiteral("Nomaʼlum xatolik"));
        QCOMPARE(serviceFailure([&] { return service.fetchConversations(QStringLiteral("b"), QString()); }, tr()),
                 QStringLiteral("Server bilan aloqa yo‘q"));
    }

    void storiesRequestsAndRefusals() {
        server().on("GET", QStringLiteral("/api/social/stories/page"),
                    answer(200, "{'content':[{'id':'s1'}],'last':true}"));
        server().on("POST", QStringLiteral("/api/social/stories/sync"), answer(200, "{'ok':true,'inserted':2}"));
        server().on("PUT", QStringLiteral("/api/social/stories/s1/prompt"), answer(200, "{}"));
        SocialStoriesService service(*m_fixture->client);
        QCOMPARE(runTask(service.fetchPage(QStringLiteral("b1"), QStringLiteral("FACEBOOK"), 1)).content.size(), 1);
        QCOMPARE(server().requests().last().rawQuery, QByteArray("businessId=b1&page=1&size=20&platform=FACEBOOK"));
        runTask(service.fetchPage(QStringLiteral("b1"), QString()));
        QCOMPARE(server().requests().last().rawQuery, QByteArray("businessId=b1&page=0&size=20"));
        QCOMPARE(server().requests().last().header("Authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(runTask(service.syncStories(QStringLiteral("b1"))), qint64(2));
        runTask(service.updatePrompt(QString(), QStringLiteral("s1")));
        QCOMPARE(server().requests().last().body, QByteArray("{\"prompt\":\"\"}"));

        // Refusals are failures: a 400 page is not an empty page, a refused prompt not a saved one.
        server().on("GET", QStringLiteral("/api/social/stories/page"), answer(400, "{'content':[]}"));
        server().on("POST", QStringLiteral("/api/social/stories/sync"), answer(200, "{'ok':'true'}"));
        server().on("PUT", QStringLiteral("/api/social/stories/s1/prompt"), answer(404, "{}"));
        QCOMPARE(serviceFailure([&] { return service.fetchPage(QStringLiteral("b1"), QString()); }, tr()),
                 QStringLiteral("Exception: Stories yuklanmadi: 400"));
        QCOMPARE(serviceFailure([&] { return service.syncStories(QStringLiteral("b1")); }, tr()),
                 QStringLiteral("Exception: Stories sync bajarilmadi"));
        QCOMPARE(serviceFailure([&] { return service.updatePrompt(QStringLiteral("x"), QStringLiteral("s1")); }, tr()),
                 QStringLiteral("Exception: Prompt saqlanmadi: 404"));
    }

private:
    FakeHttpServer& server() { return m_fixture->server; }
    const Tr& tr() {
        if (!m_tr)
            m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
        return *m_tr;
    }

    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestSocialServices)
#include "test_social_services.moc"
