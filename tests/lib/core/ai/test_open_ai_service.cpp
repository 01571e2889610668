#include "support/http/fake_chat_completion.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/ai/open_ai_service.h"

#include <QTest>

#include <boost/json.hpp>

#include <optional>

Q_DECLARE_METATYPE(kavsar::ChatCompletionMessage)
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace kavsar;
using namespace kavsar::testing;

namespace {

const char kOpenAiServiceTestKey[] = "sk-test-chat";
const char kOpenAiScriptedPrefix[] = "/scripted/v1/";

QList<ChatCompletionMessage> openAiOneQuestion(const QString& text) {
    return {{QStringLiteral("user"), text}};
}

}  // namespace

class TestOpenAiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_server.listen());
        serveChatCompletion(m_server, QStringLiteral("/v1/"), QString::fromLatin1(kOpenAiServiceTestKey));
    }
    void init() { m_server.clearRequests(); }

    void anAnswerIsTheFirstChoicesContent() {
        OpenAIService service(QString::fromLatin1(kOpenAiServiceTestKey), m_server.url(QStringLiteral("/v1/")));
        const QString question = QStringLiteral("Bugungi foyda qancha?");
        QCOMPARE(runTask(service.sendMessages(openAiOneQuestion(question))), fakeAnalystAnswer(question).text);

        QCOMPARE(m_server.requestCount(), 1);
        const RecordedRequest sent = m_server.lastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QStringLiteral("/v1/chat/completions"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer sk-test-chat"));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        QCOMPARE(sent.body, QByteArray("{\"model\":\"gpt-4o-mini\",\"messages\":[{\"role\":\"user\",\"content\":"
                                       "\"Bugungi foyda qancha?\"}],\"temperature\":0.6}"));
    }

    // What the service may answer, and what each operation makes of it.
    void answersOfEveryShape_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("summary");
        const auto choiceWith = [](const QByteArray& content) {
            return FakeResponse::json(
                200, "{\"choices\":[{\"message\":{\"role\":\"assistant\",\"content\":" + content + "}}]}");
        };
        QTest::newRow("text") << choiceWith("\"Javob\"") << QStringLiteral("Javob") << QStringLiteral("Javob");
        QTest::newRow("null content") << choiceWith("null") << QString() << QString();
        QTest::newRow("number content") << choiceWith("42") << QStringLiteral("42") << QStringLiteral("42");
        QTest::newRow("empty choices") << FakeResponse::json(200, QByteArray("{\"choices\":[]}"))
                                       << QStringLiteral("Xatolik yuz berdi: the answer has no choices") << QString();
        QTest::newRow("no choices") << FakeResponse::json(200, QByteArray("{\"id\":\"x\"}"))
                                    << QStringLiteral("Xatolik yuz berdi: the answer has no choices") << QString();
        QTest::newRow("a list") << FakeResponse::json(200, QByteArray("[1,2]"))
                                << QStringLiteral("Xatolik yuz berdi: the answer is not a JSON object") << QString();
        QTest::newRow("choice without message")
            << FakeResponse::json(200, QByteArray("{\"choices\":[{\"index\":0}]}"))
            << QStringLiteral("Xatolik yuz berdi: the answer's first choice has no message") << QString();
        QTest::newRow("refused key") << FakeResponse::json(
                                            401, QByteArray("{\"error\":{\"message\":\"Incorrect API key provided\"}}"))
                                     << QStringLiteral("Xatolik yuz berdi: 401: Incorrect API key provided")
                                     << QString();
        QTest::newRow("server error") << FakeResponse::text(503, "busy") << QStringLiteral("Xatolik yuz berdi: 503")
                                      << QString();
    }
    void answersOfEveryShape() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, sent);
        QFETCH(QString, summary);
        m_server.on("POST", QString::fromLatin1(kOpenAiScriptedPrefix) + QStringLiteral("chat/completions"), answer);
        OpenAIService service(QString::fromLatin1(kOpenAiServiceTestKey),
                              m_server.url(QString::fromLatin1(kOpenAiScriptedPrefix)));
        QCOMPARE(runTask(service.sendMessages(openAiOneQuestion(QStringLiteral("Savol")))), sent);
        QCOMPARE(runTask(service.summarizeHistory(openAiOneQuestion(QStringLiteral("Savol")))), summary);
        QCOMPARE(m_server.requestCount(), 2);
    }

    void aLostConnectionIsAnAnswerText() {
        m_server.on("POST", QStringLiteral("/dropped/v1/chat/completions"), FakeResponse::drop());
        OpenAIService service(QString::fromLatin1(kOpenAiServiceTestKey), m_server.url(QStringLiteral("/dropped/v1/")));
        // A plain word, not the client's English for what happened to the connection.
        QCOMPARE(runTask(service.sendMessages(openAiOneQuestion(QStringLiteral("Savol")))),
                 OpenAIService::failurePrefix() + QStringLiteral("Server bilan aloqa yo‘q"));
    }

    void withoutAKeyNothingIsSent_data() {
        QTest::addColumn<std::optional<QString>>("key");
        QTest::newRow("none") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("  \t"));
    }
    void withoutAKeyNothingIsSent() {
        QFETCH(std::optional<QString>, key);
        OpenAIService service(key, m_server.url(QStringLiteral("/v1/")));
        QVERIFY(!service.isConfigured());
        QCOMPARE(runTask(service.sendMessages(openAiOneQuestion(QStringLiteral("Savdo?")))),
                 QStringLiteral("Xatolik yuz berdi: OPENAI_API_KEY topilmadi. .env faylga OPENAI_API_KEY qo‘shing "
                                "yoki OpenAIService(apiKey: \"...\") bilan bering."));
        QCOMPARE(runTask(service.summarizeHistory(openAiOneQuestion(QStringLiteral("Savdo?")))), QString());
        QCOMPARE(m_server.requestCount(), 0);
    }

    void aSummaryLeadsWithItsOwnTwoMessages() {
        OpenAIService service(QString::fromLatin1(kOpenAiServiceTestKey), m_server.url(QStringLiteral("/v1/")));
        runTask(service.summarizeHistory({}));
        QCOMPARE(m_server.requestCount(), 1);
        const boost::json::value body = m_server.lastRequest().json();
        const boost::json::array& messages = body.at("messages").as_array();
        QCOMPARE(messages.size(), std::size_t(2));
        QCOMPARE(messages.at(0).at("role").as_string(), "system");
        QVERIFY(messages.at(0).at("content").as_string().starts_with("Siz chat tarixini juda qisqa"));
        QCOMPARE(messages.at(1).at("role").as_string(), "user");
        QVERIFY(messages.at(1).at("content").as_string().ends_with("kelishuvlarni saqlang.\n"));
        QCOMPARE(body.at("temperature").as_double(), 0.2);

        m_server.clearRequests();
        const QList<ChatCompletionMessage> history{{QStringLiteral("system"), QStringLiteral("Yordamchi")},
                                                   {QStringLiteral("user"), QStringLiteral("Salom")},
                                                   {QStringLiteral("assistant"), QStringLiteral("Va alaykum")}};
        runTask(service.summarizeHistory(history));
        const boost::json::value resent = m_server.lastRequest().json();
        const boost::json::array& sent = resent.at("messages").as_array();
        QCOMPARE(sent.size(), std::size_t(5));
        QCOMPARE(sent.at(4).at("role").as_string(), "assistant");
        QCOMPARE(sent.at(4).at("content").as_string(), "Va alaykum");
    }

    void aSummaryOfAnIncompleteMessageSendsNothing_data() {
        QTest::addColumn<ChatCompletionMessage>("message");
        QTest::newRow("no role") << ChatCompletionMessage{QString(), QStringLiteral("Salom")};
        QTest::newRow("no content") << ChatCompletionMessage{QStringLiteral("user"), QString()};
    }
    void aSummaryOfAnIncompleteMessageSendsNothing() {
        QFETCH(ChatCompletionMessage, message);
        OpenAIService service(QString::fromLatin1(kOpenAiServiceTestKey), m_server.url(QStringLiteral("/v1/")));
        const QList<ChatCompletionMessage> history{{QStringLiteral("user"), QStringLiteral("Salom")}, message};
        QCOMPARE(runTask(service.summarizeHistory(history)), QString());
        QCOMPARE(m_server.requestCount(), 0);
    }

    void aResponseFormatFollowsTheModel() {
        OpenAIService service(QString::fromLatin1(kOpenAiServiceTestKey), m_server.url(QStringLiteral("/v1/")));
        ChatCompletionOptions options;
        options.temperature = 0;
        options.responseFormat = QStringLiteral("json_object");
        runTask(service.complete(openAiOneQuestion(QStringLiteral("Ha")), options));
        QCOMPARE(m_server.lastRequest().body,
                 QByteArray("{\"model\":\"gpt-4o-mini\",\"response_format\":{\"type\":\"json_object\"},\"messages\":"
                            "[{\"role\":\"user\",\"content\":\"Ha\"}],\"temperature\":0.0}"));
    }

    void completeRaisesWhatSendMessagesReports() {
        OpenAIService service(QString::fromLatin1("wrong-key"), m_server.url(QStringLiteral("/v1/")));
        QVERIFY_THROWS_EXCEPTION(ChatCompletionError,
                                 runTask(service.complete(openAiOneQuestion(QStringLiteral("Ha")), {})));
    }

    void aQuestionIsWrappedByExactLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("wrapped");
        const QString question = QStringLiteral(" Narx qancha? ");
        QTest::newRow("uz") << QStringLiteral("uz")
                            << QStringLiteral(
                                   "Iltimos, 2–6 punktli, amaliy va lo‘nda javob bering. Kerak bo‘lsa 1–2 "
                                   "misol yoki mini-reja qo‘shing.\nSavol: ") +
                                   question;
        QTest::newRow("ru") << QStringLiteral("ru")
                            << QStringLiteral(
                                   "Пожалуйста, ответьте кратко и практично, 2–6 пунктов. При "
                                   "необходимости добавьте 1–2 примера или мини-план.\nВопрос: ") +
                                   question;
        const QString english = QStringLiteral(
                                    "Please answer concisely in 2–6 bullets, practical and actionable. "
                                    "Add 1–2 examples or a mini plan if useful.\nQuestion: ") +
                                question;
        QTest::newRow("en") << QStringLiteral("en") << english;
        QTest::newRow("upper case") << QStringLiteral("UZ") << english;
        QTest::newRow("region") << QStringLiteral("ru_RU") << english;
    }
    void aQuestionIsWrappedByExactLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, wrapped);
        QCOMPARE(OpenAIService::wrapPromptWithLanguage(QStringLiteral(" Narx qancha? "), language), wrapped);
    }

private:
    FakeHttpServer m_server;
};

KAVSAR_TEST_MAIN(TestOpenAiService)
#include "test_open_ai_service.moc"
