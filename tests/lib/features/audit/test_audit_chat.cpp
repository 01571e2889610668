#include "support/http/client_fixture.h"
#include "support/http/fake_chat_completion.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/audit/chat/audit_chat.h"
#include "features/audit/chat/audit_chat_page.h"
#include "features/audit/service/answer_classifier.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <boost/json.hpp>

#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)

using namespace kavsar;
using namespace kavsar::audit;
using namespace kavsar::testing;

namespace {

const char kAuditChatKey[] = "sk-audit";
const char kAuditResultText[] = "Natijangiz";

boost::json::object auditChatOption(const char* type, const char* recommendation, boost::json::value score) {
    return boost::json::object{{"answerType", type}, {"recommendation", recommendation}, {"score", std::move(score)}};
}

// Two questions whose every answer is worth something different.
QList<boost::json::object> scoredQuestions() {
    return {boost::json::object{
                {"id", "q1"},
                {"text", "Qoldiqni sanaysizmi?"},
                {"options", boost::json::array{auditChatOption("YES", "Zo‘r", 10), auditChatOption("NO", "Sanang", -5),
                                               auditChatOption("AVERAGE", "Ba’zan", 2)}}},
            boost::json::object{{"id", "q2"},
                                {"text", "Mijozlar ro‘yxati bormi?"},
                                {"options", boost::json::array{auditChatOption("yes", "Yaxshi", 7),
                                                               auditChatOption("AVERAGE", "To‘ldiring", 2.9)}}}};
}

}  // namespace

class TestAuditChat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_server.listen());
        serveChatCompletion(m_server, QStringLiteral("/v1/"), QString::fromLatin1(kAuditChatKey));
    }
    void init() { m_server.clearRequests(); }

    // The whole script: welcome, a first message that starts the questions, an answer per
    // question scored by its class, the closing message, the income and the result.
    void theScriptScoresEveryAnswer_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<int>("score");
        QTest::newRow("yes then no class falling back on so-so")
            << QStringList{QStringLiteral("Ha, albatta"), QStringLiteral("Yo‘q, hech qachon")}
            << QStringList{QStringLiteral("✅ Zo‘r"), QStringLiteral("⛔️ To‘ldiring")} << 12;
        QTest::newRow("no then a lower-case yes option")
            << QStringList{QStringLiteral("yo'q"), QStringLiteral("ha bor")}
            << QStringList{QStringLiteral("⛔️ Sanang"), QStringLiteral("✅ Yaxshi")} << 2;
        QTest::newRow("so-so twice, the fraction dropped")
            << QStringList{QStringLiteral("bilmadim"), QStringLiteral("ba’zan")}
            << QStringList{QStringLiteral("🟠 Ba’zan"), QStringLiteral("🟠 To‘ldiring")} << 4;
    }
    void theScriptScoresEveryAnswer() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, replies);
        QFETCH(int, score);
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        AuditChat chat(QStringLiteral("cat-1"), scoredQuestions(), classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        QCOMPARE(chat.messages().size(), 1);
        QVERIFY(chat.messages().first().text.startsWith(QStringLiteral("Assalomu alaykum!")));
        QVERIFY(chat.send(QStringLiteral("salom")));
        QCOMPARE(chat.currentQuestionIndex(), 0);
        QCOMPARE(chat.messages().last().text, QStringLiteral("Qoldiqni sanaysizmi?"));
        QVERIFY(chat.messages().last().isQuestion);
        for (int i = 0; i < answers.size(); ++i) {
            QVERIFY(chat.send(answers.at(i)));
            QTRY_COMPARE(chat.messages().last().text, replies.at(i));
            const ChatItem advice = chat.messages().last();
            QVERIFY(advice.animate && !advice.isQuestion);
            advice.onTypingFinished();
        }
        QCOMPARE(chat.totalScore(), score);
        QVERIFY(chat.awaitingIncome());
        QVERIFY(chat.messages().last().text.startsWith(QStringLiteral("Savollar tugadi ✅")));
        QCOMPARE(m_server.requestCount(), answers.size());

        QSignalSpy results(&chat, &AuditChat::resultReady);
        QVERIFY(chat.send(QStringLiteral("12 000 000")));
        QCOMPARE(chat.messages().last().text, QString::fromLatin1(kAuditResultText));
        QCOMPARE(results.count(), 0);
        chat.messages().last().onTypingFinished();
        chat.messages().last().onTypingFinished();
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toInt(), score);
        QCOMPARE(results.first().at(1).toDouble(), 12000000.0);
        // Another number shows the result again with the new income and the same score.
        QVERIFY(chat.send(QStringLiteral("1.5")));
        chat.messages().last().onTypingFinished();
        QCOMPARE(results.count(), 2);
        QCOMPARE(results.last().at(1).toDouble(), 1.5);
    }

    void aReplyWhileTheRecommendationTypesIsNotScoredTwice() {
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        AuditChat chat(QStringLiteral("cat-1"), scoredQuestions(), classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        chat.send(QStringLiteral("salom"));
        QVERIFY(chat.send(QStringLiteral("ha")));
        QVERIFY(chat.busy());
        QVERIFY(!chat.send(QStringLiteral("ha")));
        QTRY_COMPARE(chat.messages().last().text, QStringLiteral("✅ Zo‘r"));
        // Still typing: a second answer to the same question is refused, not scored again.
        QVERIFY(chat.busy());
        QVERIFY(!chat.send(QStringLiteral("ha, albatta")));
        QCOMPARE(chat.totalScore(), 10);
        QCOMPARE(m_server.requestCount(), 1);
        chat.messages().last().onTypingFinished();
        QVERIFY(!chat.busy());
        QCOMPARE(chat.currentQuestionIndex(), 1);
        QVERIFY(chat.send(QStringLiteral("ha")));
        QTRY_COMPARE(m_server.requestCount(), 2);
    }

    void blankMessagesAreIgnored() {
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        AuditChat chat(QStringLiteral("cat-1"), scoredQuestions(), classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        QVERIFY(!chat.send(QStringLiteral("   ")));
        QCOMPARE(chat.messages().size(), 1);
        QCOMPARE(chat.currentQuestionIndex(), -1);
    }

    void withoutQuestionsTheIncomeComesAtOnce() {
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        AuditChat chat(QStringLiteral("cat-1"), {}, classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        chat.send(QStringLiteral("boshladik"));
        QVERIFY(chat.awaitingIncome());
        QVERIFY(chat.messages().last().text.startsWith(QStringLiteral("Savollar tugadi ✅")));
        chat.send(QStringLiteral("nol"));
        QCOMPARE(chat.messages().last().text, QStringLiteral("Faqat raqam kiriting, masalan: 12000000"));
        QSignalSpy results(&chat, &AuditChat::resultReady);
        chat.send(QStringLiteral("5,000,000"));
        chat.messages().last().onTypingFinished();
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toInt(), 0);
        QCOMPARE(m_server.requestCount(), 0);
    }

    // The chat's own lines, the title and a line still typing follow a language change on the
    // open page; a question from the server stays as the server wrote it.
    void thePageSaysItsOwnLinesInTheInterfaceLanguage() {
        ShellFixture fixture;
        QVERIFY(fixture.tr->setLanguage(QStringLiteral("uz")));
        const QList<boost::json::object> questions{boost::json::object{{"id", "q-empty"}},
                                                   boost::json::object{{"id", "q2"}, {"text", "Qoldiq bormi?"}}};
        AuditChatPage page(QStringLiteral("cat-1"), questions, {*fixture.client, *fixture.tr, std::nullopt, {}, {}, {}});
        page.show();
        const auto bubbles = [&page] {
            QStringList texts;
            for (const QLabel* label : page.findChildren<QLabel*>(QStringLiteral("auditBubbleText")))
                texts.append(label->text());
            return texts;
        };
        const auto title = [&page] { return page.findChild<QLabel*>(QStringLiteral("auditTitle"))->text(); };
        QCOMPARE(title(), QStringLiteral("Velqora Audit Chat"));
        QTRY_COMPARE(bubbles(), QStringList{QString::fromUtf8("Assalomu alaykum! Velqora bepul auditiga xush kelibsiz. 10 "
                                                              "ta savolga matn bilan javob bering, biz esa holatingizni "
                                                              "baholaymiz. Tayyor bo‘lsangiz nimadir yozing.")});
        page.chat().send(QStringLiteral("salom"));
        QVERIFY(fixture.tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(title(), QStringLiteral("Аудит-чат Velqora"));
        QTRY_COMPARE(bubbles(), (QStringList{QStringLiteral("Здравствуйте! Добро пожаловать на бесплатный аудит "
                                                            "Velqora. Ответьте текстом на 10 вопросов, а мы оценим ваше "
                                                            "положение. Когда будете готовы, напишите что-нибудь."),
                                             QStringLiteral("salom"), QStringLiteral("Вопрос не найден.")}));
        page.chat().send(QStringLiteral("yo'q"));
        QTRY_COMPARE(bubbles().size(), 5);
        QVERIFY(fixture.tr->setLanguage(QStringLiteral("en")));
        QTRY_COMPARE(bubbles().mid(2, 3), (QStringList{QStringLiteral("Question not found."), QStringLiteral("yo'q"),
                                                    QStringLiteral("🟠 No recommendation found")}));
        // The recommendation's typing still ends in the next question, said as the server wrote it.
        QTRY_COMPARE(bubbles().size(), 6);
        QTRY_COMPARE(bubbles().last(), QStringLiteral("Qoldiq bormi?"));
        QVERIFY(fixture.tr->setLanguage(QStringLiteral("uz")));
    }

    // The result sheet stays within the window it opens over, its sign-up button on screen,
    // and the simulation card keeps its own height instead of filling the sheet.
    void theResultSheetFitsItsWindow() {
        ShellFixture fixture;
        AuditChatPage page(QStringLiteral("cat-1"), {}, {*fixture.client, *fixture.tr, std::nullopt, {}, {}, {}});
        // Lower than the screen, as a window often is.
        page.resize(900, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.chat().send(QStringLiteral("boshladik"));
        QTRY_VERIFY(page.chat().awaitingIncome());
        page.chat().send(QStringLiteral("5000000"));
        page.chat().messages().last().onTypingFinished();
        QWidget* sheet = nullptr;
        QTRY_VERIFY((sheet = page.findChild<QWidget*>(QStringLiteral("auditResultSheet"))) && sheet->isVisible());
        QVERIFY(sheet->height() <= page.height());
        auto* signUp = sheet->findChild<QPushButton*>(QStringLiteral("auditSignUpButton"));
        QVERIFY(signUp->isVisible());
        QVERIFY(signUp->mapTo(sheet, QPoint(0, signUp->height())).y() <= sheet->height());
        auto* card = sheet->findChild<QWidget*>(QStringLiteral("profitSimulationCard"));
        QTRY_VERIFY(card->height() <= card->sizeHint().height() + 1);
    }

    void questionsWithoutTextOrOptions() {
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        const QList<boost::json::object> questions{boost::json::object{{"id", "q-empty"}}};
        AuditChat chat(QStringLiteral("cat-1"), questions, classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        chat.send(QStringLiteral("salom"));
        QCOMPARE(chat.messages().last().text, QStringLiteral("Savol topilmadi."));
        chat.send(QStringLiteral("yo'q"));
        QTRY_COMPARE(chat.messages().last().text, QStringLiteral("⛔️ Tavsiya topilmadi"));
        QCOMPARE(chat.totalScore(), 0);
    }

    void aRecommendationGainsItsPictureUnderTheSameId() {
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        boost::json::object option = auditChatOption("YES", "Rasmga qarang", 1);
        option["attachmentId"] = "att-7";
        option["youtubeUrl"] = "  https://youtu.be/dQw4w9WgXcQ ";
        const QList<boost::json::object> questions{
            boost::json::object{{"text", "Vitrina bormi?"}, {"options", boost::json::array{option}}}};
        AuditChat chat(QStringLiteral("cat-1"), questions, classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        chat.send(QStringLiteral("salom"));
        chat.send(QStringLiteral("ha"));
        QTRY_COMPARE(chat.messages().last().text, QStringLiteral("✅ Rasmga qarang"));
        const int at = static_cast<int>(chat.messages().size()) - 1;
        const ChatItem typed = chat.messages().at(at);
        QVERIFY(!typed.imageUrl);
        QCOMPARE(typed.youtubeUrl, std::optional<QString>(QStringLiteral("https://youtu.be/dQw4w9WgXcQ")));
        QSignalSpy replaced(&chat, &AuditChat::messageReplaced);
        typed.onTypingFinished();
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.first().at(0).toInt(), at);
        const ChatItem pictured = chat.messages().at(at);
        QCOMPARE(pictured.id, typed.id);
        QCOMPARE(pictured.imageUrl,
                 std::optional<QString>(m_server.apiBase().toString() + QStringLiteral("attachment/download/att-7")));
        // The next step waits for the picture to settle.
        QVERIFY(!chat.awaitingIncome());
        QTRY_VERIFY(chat.awaitingIncome());
    }

    void messageIdsNeverRepeat() {
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey), m_server.url(QStringLiteral("/v1/")));
        AuditChat chat(QStringLiteral("cat-1"), {}, classifier, m_server.apiBase(),
                       QString::fromLatin1(kAuditResultText));
        chat.send(QStringLiteral("boshladik"));
        for (int i = 0; i < 200; ++i)
            chat.send(QStringLiteral("x"));
        QSet<QString> ids;
        for (const ChatItem& item : chat.messages())
            ids.insert(item.id);
        QCOMPARE(ids.size(), chat.messages().size());
    }

    void incomeIsAFinitePositiveNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("income");
        QTest::newRow("grouped by spaces") << QStringLiteral("12 000 000") << std::optional<double>(12000000);
        QTest::newRow("grouped by commas") << QStringLiteral("12,000,000") << std::optional<double>(12000000);
        QTest::newRow("a fraction") << QStringLiteral("1.5") << std::optional<double>(1.5);
        QTest::newRow("zero") << QStringLiteral("0") << std::optional<double>();
        QTest::newRow("negative") << QStringLiteral("-5") << std::optional<double>();
        QTest::newRow("not a number") << QStringLiteral("nan") << std::optional<double>();
        QTest::newRow("infinite") << QStringLiteral("inf") << std::optional<double>();
        QTest::newRow("beyond a double") << QStringLiteral("1e400") << std::optional<double>();
        QTest::newRow("words") << QStringLiteral("ko‘p") << std::optional<double>();
    }
    void incomeIsAFinitePositiveNumber() {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, income);
        QCOMPARE(AuditChat::readIncome(typed), income);
    }

    // The highlight pairs of a recommendation never reach the bubble as text.
    void aRecommendationLosesItsMarkup_data() {
        QTest::addColumn<QString>("recommendation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Sanang") << QStringLiteral("Sanang");
        QTest::newRow("one pair") << QStringLiteral("Zo‘r! <y>Qoldiq nazorati</y> yo‘qotishni kamaytiradi.")
                                  << QStringLiteral("Zo‘r! Qoldiq nazorati yo‘qotishni kamaytiradi.");
        QTest::newRow("every kind, across lines")
            << QStringLiteral("<m>a</m> <f>b\nc</f> <o>d</o><y>e</y>") << QStringLiteral("a b\nc de");
        QTest::newRow("unpaired and unknown tags stay") << QStringLiteral("<y>ochiq <b>x</b> </m>")
                                                        << QStringLiteral("<y>ochiq <b>x</b> </m>");
        QTest::newRow("mismatched pair stays") << QStringLiteral("<m>x</y>") << QStringLiteral("<m>x</y>");
    }
    void aRecommendationLosesItsMarkup() {
        QFETCH(QString, recommendation);
        QFETCH(QString, shown);
        QCOMPARE(AuditChat::plainRecommendation(recommendation), shown);
    }

    void theKeywordRule_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("label");
        QTest::newRow("straight apostrophe") << QStringLiteral("Yo'q") << QStringLiteral("AVERAGE");
        QTest::newRow("yes words") << QStringLiteral("Ha, albatta") << QStringLiteral("YES");
        QTest::newRow("in between wins") << QStringLiteral("bilmadim, yo‘q") << QStringLiteral("AVERAGE");
        QTest::newRow("no inside a word") << QStringLiteral("nothing") << QStringLiteral("NO");
        QTest::newRow("russian no") << QStringLiteral("Нет") << QStringLiteral("NO");
        QTest::newRow("nothing matches") << QStringLiteral("xyz") << QStringLiteral("AVERAGE");
    }
    void theKeywordRule() {
        QFETCH(QString, answer);
        QFETCH(QString, label);
        const boost::json::object result = audit::OpenAIService::fallbackHeuristics(answer);
        QCOMPARE(toolkit::json::anyAsText(result.at("label")), label);
        QCOMPARE(result.at("confidence").as_double(), 0.5);
        QCOMPARE(toolkit::json::anyAsText(result.at("reason")), QStringLiteral("fallback keyword match"));
    }

    // What the service may answer, and the label the classifier makes of it.
    void theClassifierReadsTheServicesAnswer_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("confidence");
        QTest::addColumn<QString>("reason");
        const auto content = [](const char* json) {
            boost::json::object message{{"role", "assistant"}, {"content", json}};
            boost::json::object choice{{"message", std::move(message)}};
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{{"choices", boost::json::array{std::move(choice)}}}));
        };
        QTest::newRow("lower case") << content("{\"label\":\"yes\",\"confidence\":0.8,\"reason\":\"r\"}")
                                    << QStringLiteral("YES") << 0.8 << QStringLiteral("r");
        QTest::newRow("unknown label") << content("{\"label\":\"MAYBE\",\"confidence\":1}") << QStringLiteral("AVERAGE")
                                       << 1.0 << QString();
        QTest::newRow("confidence as text")
            << content("{\"label\":\"NO\",\"confidence\":\"high\"}") << QStringLiteral("NO") << 0.5 << QString();
        QTest::newRow("no label") << content("{}") << QStringLiteral("AVERAGE") << 0.5 << QString();
        // "Ha" is yes by the keyword rule: each failure below ends in it.
        QTest::newRow("content not JSON")
            << content("ha") << QStringLiteral("YES") << 0.5 << QStringLiteral("fallback keyword match");
        QTest::newRow("content a list") << content("[1]") << QStringLiteral("YES") << 0.5
                                        << QStringLiteral("fallback keyword match");
        QTest::newRow("refused") << FakeResponse::json(401, QByteArray("{}")) << QStringLiteral("YES") << 0.5
                                 << QStringLiteral("fallback keyword match");
        QTest::newRow("no choices") << FakeResponse::json(200, QByteArray("{\"choices\":[]}")) << QStringLiteral("YES")
                                    << 0.5 << QStringLiteral("fallback keyword match");
    }
    void theClassifierReadsTheServicesAnswer() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, label);
        QFETCH(double, confidence);
        QFETCH(QString, reason);
        m_server.on("POST", QStringLiteral("/scripted/v1/chat/completions"), answer);
        audit::OpenAIService classifier(QString::fromLatin1(kAuditChatKey),
                                        m_server.url(QStringLiteral("/scripted/v1/")));
        const boost::json::object result =
            runTask(classifier.classifyAnswer(QStringLiteral("Savol?"), QStringLiteral("Ha")));
        QCOMPARE(toolkit::json::anyAsText(result.at("label")), label);
        QCOMPARE(result.at("confidence").to_number<double>(), confidence);
        QCOMPARE(toolkit::json::anyAsText(result.at("reason")), reason);

        const boost::json::value sent = m_server.lastRequest().json();
        QCOMPARE(sent.at("model").as_string(), "gpt-4o-mini");
        QCOMPARE(sent.at("response_format").at("type").as_string(), "json_object");
        QCOMPARE(sent.at("temperature").to_number<double>(), 0.0);
        const boost::json::array& messages = sent.at("messages").as_array();
        QCOMPARE(messages.size(), std::size_t(2));
        QVERIFY(messages.at(0).at("content").as_string().starts_with("You are a strict classifier."));
        QCOMPARE(messages.at(1).at("content").as_string(), "Question: Savol?\nUser answer: Ha\nReturn JSON only.");
    }

    void withoutAKeyTheKeywordsAnswerAndNothingIsSent() {
        audit::OpenAIService classifier(std::nullopt, m_server.url(QStringLiteral("/v1/")));
        const boost::json::object result =
            runTask(classifier.classifyAnswer(QStringLiteral("Savol?"), QStringLiteral("нет")));
        QCOMPARE(toolkit::json::anyAsText(result.at("label")), QStringLiteral("NO"));
        QCOMPARE(m_server.requestCount(), 0);
    }

private:
    FakeHttpServer m_server;
};

KAVSAR_TEST_MAIN(TestAuditChat)
#include "test_audit_chat.moc"
