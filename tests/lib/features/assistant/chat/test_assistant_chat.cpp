#include "core/ai/open_ai_service.h"
#include "core/repositories/customer_repository.h"
#include "features/assistant/actions/dialog_opener.h"
#include "features/assistant/chat/ai_chat_page.h"
#include "features/assistant/chat/assistant_chat.h"
#include "features/assistant/chat/assistant_history.h"
#include "features/assistant/questions/customer_question_service.h"
#include "kit/style/error_and_retry.h"
#include "support/http/client_fixture.h"
#include "support/http/fake_chat_completion.h"
#include "support/main/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::testing;

namespace {

constexpr char kChatTestKey[] = "chat-test-key";

const QByteArray kChatTestAnswers =
    "[{\"id\":1,\"question\":\"Mijozlar ro'yxati\",\"answer\":\"Mijozlar ochilmoqda\","
    "\"actionType\":\"navigate\",\"actionTarget\":\"/c\",\"keywords\":null},"
    "{\"id\":2,\"question\":\"Xarajat qo'shish\",\"answer\":\"Xarajat oynasi\","
    "\"actionType\":\"dialog\",\"actionTarget\":\"outlay_dialog\",\"keywords\":null},"
    "{\"id\":3,\"question\":\"Sayt\",\"answer\":\"Saytimiz\",\"actionType\":\"open_url\","
    "\"actionTarget\":\"https://shop.test/\",\"keywords\":null},"
    "{\"id\":4,\"question\":\"Skript\",\"answer\":\"Yo'q\",\"actionType\":\"open_url\","
    "\"actionTarget\":\"javascript:alert(1)\",\"keywords\":null},"
    "{\"id\":5,\"question\":\"Do'kon ish vaqti qanday?\",\"answer\":\"$businessName 9:00 dan ochiq\","
    "\"actionType\":null,\"actionTarget\":null,\"keywords\":\"ish vaqti\"},"
    "{\"id\":6,\"question\":\"Boshqa sahifa\",\"answer\":\"Tashqariga\",\"actionType\":\"navigate\","
    "\"actionTarget\":\"https://elsewhere.test/\",\"keywords\":null}]";

QStringList texts(const QList<AssistantMessage>& messages) {
    QStringList result;
    for (const AssistantMessage& message : messages)
        result << message.text;
    return result;
}

QCoro::Task<std::optional<TaggedAnswer>> answerWith(std::optional<TaggedAnswer> answer) {
    co_return answer;
}

}  // namespace

class TestAssistantChat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        serveChatCompletion(m_fixture->server, QStringLiteral("/v1/"), QString::fromLatin1(kChatTestKey));
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response"),
                             FakeResponse::json(200, kChatTestAnswers));
        m_store = std::make_unique<QSettings>(m_fixture->filePath(QStringLiteral("assistant-%1.ini").arg(++m_run)),
                                              QSettings::IniFormat);
    }
    void cleanup() {
        m_store.reset();
        m_fixture.reset();
    }

    // Each question opens what its custom answer names, or is answered by the service.
    void actions_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("pushed");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("answer");
        QTest::newRow("screen") << QStringLiteral("Mijozlar ro'yxati") << QStringList{QStringLiteral("/c")}
                                << QStringList() << QStringList() << QStringLiteral("Mijozlar ochilmoqda");
        QTest::newRow("dialog") << QStringLiteral("xarajat qo'shish!") << QStringList()
                                << QStringList{QStringLiteral("outlay_dialog")} << QStringList()
                                << QStringLiteral("Xarajat oynasi");
        QTest::newRow("web address") << QStringLiteral("Sayt") << QStringList() << QStringList()
                                     << QStringList{QStringLiteral("https://shop.test/")} << QStringLiteral("Saytimiz");
        QTest::newRow("no script address") << QStringLiteral("Skript") << QStringList() << QStringList()
                                           << QStringList() << QStringLiteral("Yo'q");
        QTest::newRow("no outside route") << QStringLiteral("Boshqa sahifa") << QStringList() << QStringList()
                                          << QStringList() << QStringLiteral("Tashqariga");
        QTest::newRow("scored answer filled") << QStringLiteral("ish vaqti qanday") << QStringList() << QStringList()
                                              << QStringList() << QStringLiteral("Demo do'kon 9:00 dan ochiq");
        QTest::newRow("chat completion") << QStringLiteral("bugungi foyda qancha?") << QStringList() << QStringList()
                                         << QStringList() << fakeAnalystAnswer(QStringLiteral("bugungi foyda")).text;
    }
    void actions() {
        QFETCH(QString, question);
        QFETCH(QStringList, pushed);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, opened);
        QFETCH(QString, answer);

        UserModel user;
        user.firstName = QStringLiteral("Ali");
        user.business.id = QStringLiteral("biz-1");
        user.business.name = QStringLiteral("Demo do'kon");
        runTask(m_fixture->userStorage->setUser(user));

        QStringList pushedLocations;
        QStringList openedDialogs;
        QStringList openedAddresses;
        auto opener = std::make_shared<DialogOpener>(m_fixture->tr.get());
        opener->add(QStringLiteral("outlay_dialog"),
                    [&openedDialogs](QWidget*, std::optional<QString>) -> QCoro::Task<EntryDialogResult> {
                        openedDialogs << QStringLiteral("outlay_dialog");
                        co_return EntryDialogResult{};
                    });
        AIChatPageContext context{*m_fixture->tr,
                                  *m_store,
                                  *m_fixture->client,
                                  *m_fixture->userStorage,
                                  opener,
                                  [&pushedLocations](const QString& location) { pushedLocations << location; },
                                  [&openedAddresses](const QUrl& address) { openedAddresses << address.toString(); },
                                  m_fixture->server.url(QStringLiteral("/v1/")),
                                  QString::fromLatin1(kChatTestKey),
                                  {},
                                  {},
                                  {},
                                  {},
                                  {}};
        AIChatPage page(std::move(context));
        QTRY_VERIFY(!page.chat().customAnswers().responses().isEmpty());
        QTRY_VERIFY(page.chat().rollingSummary().isEmpty());
        QTest::keyClicks(page.input(), question);
        QTest::keyClick(page.input(), Qt::Key_Return);
        QTRY_COMPARE(page.chat().messages().size(), 2);
        QCOMPARE(page.chat().messages().last().text, answer);
        QTRY_COMPARE(openedDialogs, dialogs);
        QCOMPARE(pushedLocations, pushed);
        QCOMPARE(openedAddresses, opened);
        QVERIFY(page.input()->text().isEmpty());
    }

    // A "#" question still out when the page closes keeps its service until its answer, which
    // then touches nothing of the page.
    // Custom answers that could not be read are told above the input with a retry, not taken
    // for a shop without answers; the retry that reads them takes the failure away.
    void failedAnswersAreTold_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html>502 Bad Gateway</html>", "text/html");
        QTest::newRow("dropped") << FakeResponse::drop();
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray("{}"));
    }
    void failedAnswersAreTold() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response"), answer);
        AIChatPageContext context{*m_fixture->tr, *m_store, *m_fixture->client, *m_fixture->userStorage, nullptr,
                                  {}, {}, m_fixture->server.url(QStringLiteral("/v1/")), QString::fromLatin1(kChatTestKey),
                                  {}, {}, {}, {}, {}};
        AIChatPage page(std::move(context));
        page.resize(800, 600);
        page.show();
        ErrorAndRetry* failure = nullptr;
        QTRY_VERIFY((failure = page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))) && failure->isVisible());
        QVERIFY(failure->message().startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")));
        QVERIFY(page.chat().customAnswers().responses().isEmpty());

        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response"), FakeResponse::json(200, kChatTestAnswers));
        for (QPushButton* button : failure->findChildren<QPushButton*>())
            button->click();
        QTRY_VERIFY(!page.chat().customAnswers().responses().isEmpty());
        QTRY_VERIFY(!page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
    }

    void questionOutlivesThePage() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/customer/get-all-pageable/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"data\":[{\"id\":\"c-bek\","
                                                                "\"name\":\"Bek\",\"debt\":10}]}}")));
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response/find-answer"),
                             FakeResponse::text(200, QByteArray("$customerName: $debt")));
        m_fixture->server.on("GET", QStringLiteral("/api/customer/c-bek"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"c-bek\",\"name\":\"Bek\","
                                                                "\"debt\":10}}")));
        CustomerRepository customers(*m_fixture->client);
        auto questions = std::make_shared<CustomerQuestionService>(customers, *m_fixture->client, *m_fixture->tr, nullptr);
        const std::weak_ptr<CustomerQuestionService> watched = questions;
        AIChatPageContext context{*m_fixture->tr, *m_store, *m_fixture->client, *m_fixture->userStorage, nullptr,
                                  {}, {}, m_fixture->server.url(QStringLiteral("/v1/")), QString::fromLatin1(kChatTestKey),
                                  {}, {}, {}, {}, {}};
        context.customerQuestion = [questions](QString question, QString businessId) {
            return questions->handleCustomerTaggedQuery(question, businessId);
        };
        questions.reset();
        auto page = std::make_unique<AIChatPage>(std::move(context));
        QTRY_VERIFY(!page->chat().customAnswers().responses().isEmpty());
        m_fixture->server.holdAnswers(true);
        const qsizetype before = m_fixture->server.requestCount();
        page->sendText(QStringLiteral("#Bek qarzi"));
        QVERIFY(m_fixture->server.waitForRequests(before + 1));
        page.reset();
        QVERIFY(!watched.expired());
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(watched.expired());
        QCOMPARE(m_fixture->server.lastRequest().path, QStringLiteral("/api/customer/c-bek"));
    }

    // What is typed picks the suggestions: after "#" the customers, after "@" the products of
    // the text after the last sign, otherwise the custom answers' questions.
    void suggestionsWhileTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("customer") << QStringLiteral("#Ali va #be") << QStringList{QStringLiteral("customer be")}
                                  << QStringList{QStringLiteral("#Bek qarzi")};
        QTest::newRow("customer before product") << QStringLiteral("@cola #al")
                                                 << QStringList{QStringLiteral("customer al")}
                                                 << QStringList{QStringLiteral("#Bek qarzi")};
        QTest::newRow("product") << QStringLiteral("narxi @ Co") << QStringList{QStringLiteral("product Co")}
                                 << QStringList{QStringLiteral("@Cola"), QStringLiteral("@Cola narxi")};
        QTest::newRow("a lone at sign asks nothing") << QStringLiteral("narxi @ ") << QStringList() << QStringList();
        QTest::newRow("custom answers") << QStringLiteral("sayt") << QStringList() << QStringList{QStringLiteral("Sayt")};
    }
    void suggestionsWhileTyping() {
        QFETCH(QString, typed);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, chips);
        QStringList calls;
        AIChatPageContext context{*m_fixture->tr, *m_store, *m_fixture->client, *m_fixture->userStorage, nullptr,
                                  {}, {}, m_fixture->server.url(QStringLiteral("/v1/")), QString::fromLatin1(kChatTestKey),
                                  {}, {}, {}, {}, {}};
        context.customerSuggestions = [&calls](QString partialName) -> QCoro::Task<QStringList> {
            calls << QStringLiteral("customer ") + partialName;
            co_return QStringList{QStringLiteral("#Bek qarzi"), QStringLiteral("qarz")};
        };
        context.productSuggestions = [&calls](QString partialName) -> QCoro::Task<QStringList> {
            calls << QStringLiteral("product ") + partialName;
            co_return QStringList{QStringLiteral("@Cola"), QStringLiteral("@Cola narxi")};
        };
        AIChatPage page(std::move(context));
        QTRY_VERIFY(!page.chat().customAnswers().responses().isEmpty());
        QTest::keyClicks(page.input(), typed);
        QTRY_COMPARE(calls.isEmpty() ? QStringList() : QStringList{calls.last()}, asked);
        QStringList shown;
        QTRY_VERIFY([&] {
            shown.clear();
            for (QPushButton* chip : page.findChildren<QPushButton*>(QStringLiteral("aiChatSuggestion"))) {
                if (!chip->isHidden())
                    shown << chip->property("suggestion").toString();
            }
            return shown == chips;
        }());
    }

    // A quick-question chip asks what it shows, without its "#", in the interface language.
    void quickQuestionsAskWhatTheyShow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("asked");
        QTest::newRow("uz") << "uz" << "aiQuickHowItWorks" << "Dastur qanday ishlaydi?";
        QTest::newRow("ru") << "ru" << "aiQuickHowItWorks" << "Как работает программа?";
        QTest::newRow("en") << "en" << "aiQuickAddProduct" << "How do I add a product?";
    }
    void quickQuestionsAskWhatTheyShow() {
        QFETCH(QString, language);
        QFETCH(QString, chip);
        QFETCH(QString, asked);
        AIChatPageContext context{*m_fixture->tr, *m_store, *m_fixture->client, *m_fixture->userStorage, nullptr,
                                  {}, {}, m_fixture->server.url(QStringLiteral("/v1/")), QString::fromLatin1(kChatTestKey),
                                  {}, {}, {}, {}, {}};
        AIChatPage page(std::move(context));
        QTRY_VERIFY(!page.chat().customAnswers().responses().isEmpty());
        QVERIFY(m_fixture->tr->setLanguage(language));
        auto* button = page.findChild<QPushButton*>(chip);
        QCOMPARE(button->text(), QStringLiteral("#") + asked);
        button->click();
        QTRY_VERIFY(!page.chat().messages().isEmpty());
        QCOMPARE(page.chat().messages().first().text, asked);
        QVERIFY(page.chat().messages().first().isUser);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    // A "#" question goes to the customers' hook and an "@" one to the products', in that
    // order; the first that answers is the answer, with the record it names.
    void taggedQuestionsAskTheirHooksFirst_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("customerAnswers");
        QTest::addColumn<bool>("productAnswers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("answer");
        QTest::newRow("customer") << "#Ali qarzi" << true << true << QStringList{"customer"} << "Ali: 100";
        QTest::newRow("product") << "@Non narxi" << true << true << QStringList{"product"} << "Non: 5";
        QTest::newRow("customer first") << "#Ali @Non" << true << true << QStringList{"customer"} << "Ali: 100";
        QTest::newRow("product after no customer")
            << "#Ali @Non" << false << true << QStringList{"customer", "product"} << "Non: 5";
        QTest::newRow("neither answers") << "#Ali @Non" << false << false << QStringList{"customer", "product"} << "";
        QTest::newRow("no tag") << "Ali qarzi" << true << true << QStringList{} << "";
    }
    void taggedQuestionsAskTheirHooksFirst() {
        QFETCH(QString, question);
        QFETCH(bool, customerAnswers);
        QFETCH(bool, productAnswers);
        QFETCH(QStringList, asked);
        QFETCH(QString, answer);
        QStringList askedHooks;
        AssistantChatHooks hooks;
        const std::optional<TaggedAnswer> customer =
            customerAnswers ? std::optional(TaggedAnswer{QStringLiteral("Ali: 100"), QStringLiteral("c1"), {}})
                            : std::nullopt;
        const std::optional<TaggedAnswer> product =
            productAnswers ? std::optional(TaggedAnswer{QStringLiteral("Non: 5"), {}, QStringLiteral("p1")})
                           : std::nullopt;
        hooks.customerQuestion = [&askedHooks, customer](QString) {
            askedHooks << QStringLiteral("customer");
            return answerWith(customer);
        };
        hooks.productQuestion = [&askedHooks, product](QString) {
            askedHooks << QStringLiteral("product");
            return answerWith(product);
        };
        OpenAIService completion(QString::fromLatin1(kChatTestKey), m_fixture->server.url(QStringLiteral("/v1/")));
        AssistantChat chat(*m_store, completion, std::move(hooks));
        runTask(chat.send(question));
        QCOMPARE(askedHooks, asked);
        QCOMPARE(chat.messages().size(), 2);
        const AssistantMessage& last = chat.messages().last();
        QVERIFY(!last.isUser);
        if (answer.isEmpty()) {
            QVERIFY(last.text != QStringLiteral("Ali: 100") && last.text != QStringLiteral("Non: 5"));
            QVERIFY(!last.customerId && !last.productId);
            return;
        }
        QCOMPARE(last.text, answer);
        const bool ofCustomer = answer == QStringLiteral("Ali: 100");
        QCOMPARE(last.customerId, ofCustomer ? std::optional<QString>(QStringLiteral("c1")) : std::nullopt);
        QCOMPARE(last.productId, ofCustomer ? std::nullopt : std::optional<QString>(QStringLiteral("p1")));
    }

    void historyStoredAndReloaded() {
        {
            OpenAIService completion(QString::fromLatin1(kChatTestKey), m_fixture->server.url(QStringLiteral("/v1/")));
            AssistantChat chat(*m_store, completion, {});
            runTask(chat.send(QStringLiteral("  bugungi foyda?  ")));
            runTask(chat.send(QStringLiteral("   ")));
            QCOMPARE(chat.messages().size(), 2);
        }
        QStringList stored = m_store->value(QStringLiteral("chat_messages")).toStringList();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.first(), QStringLiteral("{\"text\":\"bugungi foyda?\",\"isUser\":true,\"isDelivered\":true}"));
        // One damaged entry costs only itself.
        stored.insert(1, QStringLiteral("{\"text\":5,\"isUser\":true,\"isDelivered\":true}"));
        stored.insert(1, QStringLiteral("not json"));
        m_store->setValue(QStringLiteral("chat_messages"), stored);
        OpenAIService completion(QString::fromLatin1(kChatTestKey), m_fixture->server.url(QStringLiteral("/v1/")));
        AssistantChat reloaded(*m_store, completion, {});
        reloaded.loadHistory();
        QCOMPARE(texts(reloaded.messages()),
                 QStringList({QStringLiteral("bugungi foyda?"), fakeAnalystAnswer(QStringLiteral("bugungi")).text}));
        QVERIFY(reloaded.messages().first().isUser);
        QVERIFY(!reloaded.messages().last().isDelivered);
        QVERIFY(reloaded.messages().first().id != reloaded.messages().last().id);
        reloaded.clear();
        QVERIFY(!m_store->contains(QStringLiteral("chat_messages")));
    }

    void summaryTrimsToEight() {
        OpenAIService completion(QString::fromLatin1(kChatTestKey), m_fixture->server.url(QStringLiteral("/v1/")));
        QStringList seeded;
        for (int at = 0; at < 8; ++at)
            seeded << encodeStoredMessage(makeAssistantMessage(QStringLiteral("eski %1").arg(at), at % 2 == 0));
        m_store->setValue(QStringLiteral("chat_messages"), seeded);
        m_store->setValue(QStringLiteral("chat_rolling_summary_v1"), QStringLiteral("avvalgi"));
        AssistantChat chat(*m_store, completion, {});
        chat.loadHistory();
        // Two questions at once: the summaries run one after the other.
        QCoro::Task<void> first = chat.send(QStringLiteral("birinchi savol"));
        QCoro::Task<void> second = chat.send(QStringLiteral("ikkinchi savol"));
        runTask(std::move(first));
        runTask(std::move(second));
        QVERIFY(chat.messages().size() <= 10);
        QVERIFY(chat.rollingSummary().startsWith(QStringLiteral("avvalgi\n---\n")));
        QCOMPARE(m_store->value(QStringLiteral("chat_rolling_summary_v1")).toString(), chat.rollingSummary());
        const QList<RecordedRequest> requests = m_fixture->server.requests();
        qsizetype summaries = 0;
        for (const RecordedRequest& request : requests) {
            const boost::json::value body = request.json();
            if (body.at("temperature").as_double() < 0.5)
                ++summaries;
        }
        QCOMPARE(summaries, 1);
        const boost::json::value last = requests.last().json();
        const boost::json::array& sent = last.at("messages").as_array();
        QCOMPARE(QString::fromUtf8(sent.at(1).at("content").as_string().c_str()),
                 QStringLiteral("Kontekst konspekti (oldingi suhbatdan siqilgan):\n") + chat.rollingSummary());
    }

    void summaryJoin_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("addition");
        QTest::addColumn<QString>("joined");
        QTest::newRow("first") << QString() << QStringLiteral(" yangi ") << QStringLiteral("yangi");
        QTest::newRow("joined") << QStringLiteral(" eski ") << QStringLiteral("yangi")
                                << QStringLiteral("eski\n---\nyangi");
        const QString emoji = QStringLiteral("😀");
        QTest::newRow("cut keeps whole characters")
            << QString(emoji).repeated(2000) << QStringLiteral("x") << QString(emoji).repeated(1997) + QStringLiteral("\n---\nx");
        QTest::newRow("cut at limit") << QString(QLatin1Char('a')).repeated(4000) << QStringLiteral("b")
                                      << QString(QLatin1Char('a')).repeated(3994) + QStringLiteral("\n---\nb");
    }
    void summaryJoin() {
        QFETCH(QString, summary);
        QFETCH(QString, addition);
        QFETCH(QString, joined);
        const QString result = joinSummaries(summary, addition);
        QCOMPARE(result, joined);
        QVERIFY(result.size() <= 4000);
        QVERIFY(result.isEmpty() || !result.front().isLowSurrogate());
    }

    void historyCap() {
        OpenAIService completion(std::nullopt, m_fixture->server.url(QStringLiteral("/v1/")));
        AssistantChat chat(*m_store, completion, {});
        for (int at = 0; at < 201; ++at)
            chat.addAnswer(QString::number(at));
        QCOMPARE(chat.messages().size(), 200);
        QCOMPARE(chat.messages().first().text, QStringLiteral("1"));
    }

    void systemPrompt_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("uz") << QStringLiteral("uz")
                            << QStringLiteral("Siz Velqora ERP ekotizimi uchun yaratilgan biznes yordamchisiz.");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Вы — бизнес-ассистент экосистемы Velqora ERP.");
        QTest::newRow("kk") << QStringLiteral("kk")
                            << QStringLiteral("You are a business assistant for the Velqora ERP ecosystem.");
    }
    void systemPrompt() {
        QFETCH(QString, code);
        QFETCH(QString, firstLine);
        const QString prompt = assistantSystemPrompt(code);
        QCOMPARE(prompt.section(QLatin1Char('\n'), 0, 0), firstLine);
        QVERIFY(prompt.endsWith(QLatin1Char('\n')));
        QCOMPARE(prompt.count(QLatin1Char('\n')), 22);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QSettings> m_store;
    int m_run = 0;
};

KAVSAR_TEST_MAIN(TestAssistantChat)
#include "test_assistant_chat.moc"
