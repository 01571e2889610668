#include "support/http/fake_chat_completion.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/api_client/http/http_client.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

const char kFakeKey[] = "test-chat-key";

HttpRequest completionRequest(const QString& question, const QByteArray& key) {
    boost::json::object message;
    toolkit::json::put(message, "role", QStringLiteral("user"));
    toolkit::json::put(message, "content", question);
    boost::json::object body;
    body["model"] = "gpt-4o-mini";
    body["messages"] = boost::json::array{std::move(message)};
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("chat/completions");
    request.body = boost::json::value(std::move(body));
    if (!key.isEmpty())
        request.setHeader("Authorization", "Bearer " + key);
    return request;
}

}  // namespace

class TestFakeChatCompletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_server.listen());
        serveChatCompletion(m_server, QStringLiteral("/v1/"), QString::fromLatin1(kFakeKey));
    }
    void init() {
        HttpClientSettings settings;
        settings.baseUrl = m_server.url(QStringLiteral("/v1/"));
        m_client = std::make_unique<HttpClient>(settings);
    }
    void cleanup() { m_client.reset(); }

    void theAnalystAnswersInTheServicesShape() {
        const HttpResponse response =
            runTask(m_client->send(completionRequest(QStringLiteral("Omborda qoldiq qancha?"), kFakeKey)));
        QCOMPARE(response.status, 200);
        const boost::json::value& choice = response.data.at("choices").at(0);
        const toolkit::json::Reader message(choice.at("message"));
        QCOMPARE(message.text("role"), QStringLiteral("assistant"));
        QCOMPARE(message.text("content"), fakeAnalystAnswer(QStringLiteral("Omborda qoldiq qancha?")).text);
        QVERIFY(fakeAnalystAnswer(QStringLiteral("Omborda qoldiq qancha?")).proposesAction);
    }

    void aMissingOrWrongKeyIsRefused_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("another") << QByteArray("other-key");
    }
    void aMissingOrWrongKeyIsRefused() {
        QFETCH(QByteArray, key);
        const HttpResponse response = runTask(m_client->send(completionRequest(QStringLiteral("Savdo?"), key)));
        QCOMPARE(response.status, 401);
    }

private:
    FakeHttpServer m_server;
    std::unique_ptr<HttpClient> m_client;
};

KAVSAR_TEST_MAIN(TestFakeChatCompletion)
#include "test_fake_chat_completion.moc"
