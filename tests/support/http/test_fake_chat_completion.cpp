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

    // The analyst answers a question in the language it is asked in, the same figures in each,
    // and proposes the purchase order whatever the language.
    void theAnalystAnswersInTheQuestionsLanguage_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("proposes");
        QTest::newRow("uz sales") << "Bugungi savdo va foyda qancha?"
                                  << "uz"
                                  << "💰 Bugungi savdo" << false;
        QTest::newRow("ru sales") << "Каковы сегодняшние продажи и прибыль?"
                                  << "ru"
                                  << "💰 Продажи за сегодня" << false;
        QTest::newRow("en sales") << "What are today's sales and profit?"
                                  << "en"
                                  << "💰 Today's sales" << false;
        QTest::newRow("ru stock") << "Какие товары на складе на минимальном остатке?"
                                  << "ru"
                                  << "📦 Товары" << true;
        QTest::newRow("en stock") << "Which products in stock are at their minimum?"
                                  << "en"
                                  << "📦 Products" << true;
        QTest::newRow("ru staff") << "Какой сотрудник продаёт больше всех?"
                                  << "ru"
                                  << "🏆 Больше всех" << false;
        QTest::newRow("en staff") << "Which employee sells the most?"
                                  << "en"
                                  << "🏆 The employee" << false;
        QTest::newRow("en products") << "Which is my best-selling product?"
                                     << "en"
                                     << "📊 Best-selling" << false;
        QTest::newRow("uz products") << "Eng ko‘p sotilayotgan tovarim qaysi?"
                                     << "uz"
                                     << "📊 Eng ko‘p" << false;
    }
    void theAnalystAnswersInTheQuestionsLanguage() {
        QFETCH(QString, question);
        QFETCH(QString, language);
        QFETCH(QString, opening);
        QFETCH(bool, proposes);
        QCOMPARE(fakeLanguageOf(question), language);
        const FakeAnalystAnswer answer = fakeAnalystAnswer(question);
        QVERIFY2(answer.text.startsWith(opening), qPrintable(answer.text));
        QCOMPARE(answer.proposesAction, proposes);
        QCOMPARE(fakeLanguageOf(fakeAnalystConfirmation(language)), language);
        const HttpResponse response = runTask(m_client->send(completionRequest(question, kFakeKey)));
        QCOMPARE(toolkit::json::Reader(response.data.at("choices").at(0).at("message")).text("content"), answer.text);
    }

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
