#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/bot_posts/composer/chat_post_flow.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "toolkit/json/json.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::bot_posts;
using namespace kavsar::testing;

namespace {

QStringList textsOf(const QList<ChatItem>& items, bool bot) {
    QStringList texts;
    for (const ChatItem& item : items) {
        if (item.isBot == bot && item.text)
            texts << *item.text;
    }
    return texts;
}

}  // namespace

class TestChatPostFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<BotBroadcastService>(*m_fixture->client);
        m_base = m_fixture->server.apiBase().toString();
        m_picks.clear();
        m_uploads = 0;
        m_fixture->server.on("GET", QStringLiteral("/api/botpos/binding/b-1"), FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"), [this](const RecordedRequest&) {
            ++m_uploads;
            return FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"up-") + QByteArray::number(m_uploads) +
                                               "\"}}");
        });
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"), FakeResponse::text(200, "ok"));
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/quiz-chain/start"), FakeResponse::text(200, "ok"));
        m_picture = m_fixture->filePath(QStringLiteral("pic.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(m_picture));
        m_flow = makeFlow();
    }
    void cleanup() {
        m_flow.reset();
        m_service.reset();
        m_fixture.reset();
    }

    void aFreshFlowGreetsAndOffersTheTypes() {
        m_flow->bootstrap();
        QCOMPARE(m_flow->phase(), ChatPhase::askType);
        QCOMPARE(m_flow->items().size(), 2);
        QCOMPARE(textsOf(m_flow->items(), true),
                 QStringList{"Salom! Siz o'z Telegramingizda post yozmoqchimisiz?\nIltimos post turini belgilang."});
        QVERIFY(textsOf(m_flow->items(), false).isEmpty());
        QCOMPARE(m_flow->lastChoices(), (QStringList{"TEXT", "PHOTO", "POLL", "QUIZ"}));
    }

    void aTextPostGoesOutWithItsButtons() {
        start();
        m_flow->choose(QStringLiteral("TEXT"));
        QCOMPARE(m_flow->phase(), ChatPhase::inputText);
        m_flow->submitText(QStringLiteral("   "));
        QCOMPARE(m_flow->items().size(), 4);
        m_flow->submitText(QStringLiteral("  Yangi mahsulot  "));
        QCOMPARE(m_flow->phase(), ChatPhase::pickDestinations);
        QCOMPARE(m_flow->draft().text, std::optional<QString>(QStringLiteral("Yangi mahsulot")));
        QCOMPARE(textsOf(m_flow->items(), false), (QStringList{"TEXT", "  Yangi mahsulot  "}));
        QVERIFY(m_flow->items()[m_flow->items().size() - 3].draft);
        QCOMPARE(m_flow->lastChoices(), (QStringList{"Bot ✅", "Davom ➜"}));
        m_flow->destinationsContinue();
        QCOMPARE(m_flow->lastChoices(), (QStringList{"Tugma qo‘shish", "O‘tkazish"}));
        m_flow->choose(QStringLiteral("Tugma qo‘shish"));
        m_flow->submitText(QStringLiteral("Sayt"));
        QCOMPARE(m_flow->phase(), ChatPhase::inputButtonUrl);
        m_flow->submitText(QStringLiteral("bizning sayt"));
        QCOMPARE(m_flow->draft().buttons, (QList<InlineBtn>{{"Sayt", "bizning sayt"}}));
        QCOMPARE(m_flow->draft().pendingButtonText, std::nullopt);
        m_flow->choose(QStringLiteral("Ustun:4"));
        QCOMPARE(m_flow->draft().buttonsPerRow, 4);
        QVERIFY(m_flow->items()[m_flow->items().size() - 2].draft);
        const qsizetype before = m_flow->items().size();
        m_flow->choose(QStringLiteral("Ustun:5"));
        QCOMPARE(m_flow->draft().buttonsPerRow, 4);
        QCOMPARE(m_flow->items().size(), before + 2);
        QVERIFY(m_flow->items().last().choices);
        m_flow->choose(QStringLiteral("Tayyor"));
        QCOMPARE(m_flow->phase(), ChatPhase::confirmSend);
        QVERIFY(textsOf(m_flow->items(), true).last().startsWith(QStringLiteral("Tasdiqlash:\n")));
        QSignalSpy sent(m_flow.get(), &ChatPostFlow::sent);
        m_flow->sendNow();
        QCOMPARE(m_flow->phase(), ChatPhase::sending);
        QVERIFY(sent.wait(5000));
        QCOMPARE(m_flow->phase(), ChatPhase::done);
        QCOMPARE(textsOf(m_flow->items(), true).last(), QStringLiteral("Jo'natildi ✅"));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"businessId\":\"b-1\",\"type\":\"TEXT\",\"text\":\"Yangi mahsulot\",\"toBot\":true,"
                            "\"toChannel\":false,\"toGroup\":false,\"buttons\":[{\"text\":\"Sayt\",\"url\":"
                            "\"bizning sayt\"}],\"buttonsPerRow\":4}"));
    }

    void aPollNeedsTwoOptions() {
        start();
        m_flow->choose(QStringLiteral("POLL"));
        m_flow->submitText(QStringLiteral("Qaysi kun?"));
        QCOMPARE(m_flow->phase(), ChatPhase::inputPollOptions);
        m_flow->submitText(QStringLiteral("A"));
        QCOMPARE(textsOf(m_flow->items(), true).last(), QStringLiteral("Kamida 2 ta variant kiriting."));
        QCOMPARE(m_flow->phase(), ChatPhase::inputPollOptions);
        QCOMPARE(m_flow->draft().options, QStringList{"A"});
        m_flow->submitText(QStringLiteral("A, , B"));
        QCOMPARE(m_flow->draft().options, (QStringList{"A", "B"}));
        QCOMPARE(m_flow->phase(), ChatPhase::pickDestinations);
        QCOMPARE(ChatPostFlow::splitOptions(QStringLiteral("A,B,,C ")), (QStringList{"A", "B", "C"}));
        QCOMPARE(ChatPostFlow::splitOptions(QStringLiteral("x, x")), (QStringList{"x", "x"}));
    }

    void aQuizSendsTheCoverAsTheFirstQuestionsPicture() {
        start();
        m_flow->choose(QStringLiteral("QUIZ"));
        answerQuestion(QStringLiteral("2+2?"), QStringLiteral("3, 4"), 1);
        m_flow->quizAddMore(true);
        QCOMPARE(m_flow->phase(), ChatPhase::quizQuestionText);
        answerQuestion(QStringLiteral("Poytaxt?"), QStringLiteral("Toshkent,Samarqand"), 0);
        QCOMPARE(m_flow->items().last().text, std::optional<QString>(QStringLiteral("Yana savol qo‘shasizmi?")));
        QCOMPARE(m_flow->items()[m_flow->items().size() - 2].quizNumber, std::optional<int>(2));
        m_flow->quizAddMore(false);
        QCOMPARE(m_flow->phase(), ChatPhase::quizAskCover);
        m_picks = {m_picture};
        m_flow->coverAsk(true);
        QCOMPARE(m_flow->phase(), ChatPhase::quizCoverPick);
        QTRY_COMPARE(m_flow->phase(), ChatPhase::pickDestinations);
        QCOMPARE(m_flow->draft().quizCover, std::optional<QString>(m_picture));
        QVERIFY(m_flow->draft().summary().contains(QStringLiteral("• Savollar soni: 2\n• Cover rasm: bor\n")));
        m_flow->destinationsContinue();
        m_flow->choose(QStringLiteral("O‘tkazish"));
        QSignalSpy sent(m_flow.get(), &ChatPostFlow::sent);
        m_flow->sendNow();
        QVERIFY(sent.wait(5000));
        QCOMPARE(m_uploads, 1);
        QCOMPARE(QString::fromUtf8(m_fixture->server.lastRequest().body),
                 QStringLiteral("{\"businessId\":\"b-1\",\"quizSet\":[{\"text\":\"2+2?\",\"options\":[\"3\",\"4\"],"
                                "\"correctOptionId\":1,\"mediaUrl\":\"%1attachment/download/up-1\"},{\"text\":"
                                "\"Poytaxt?\",\"options\":[\"Toshkent\",\"Samarqand\"],\"correctOptionId\":0}]}")
                     .arg(m_base));
    }

    void aSecondQuizSendUploadsOnlyWhatHasNoId() {
        start();
        m_flow->choose(QStringLiteral("QUIZ"));
        m_flow->submitText(QStringLiteral("Q1"));
        m_picks = {m_picture};
        m_flow->pickImage();
        QTRY_COMPARE(textsOf(m_flow->items(), true).last(), QStringLiteral("Rasm biriktirildi."));
        m_flow->submitText(QStringLiteral("a,b"));
        m_flow->selectCorrectAnswer(0);
        m_flow->quizAddMore(true);
        m_flow->submitText(QStringLiteral("Q2"));
        m_flow->submitText(QStringLiteral("c,d"));
        m_flow->selectCorrectAnswer(1);
        m_flow->quizAddMore(false);
        m_picks = {m_picture};
        m_flow->coverAsk(true);
        QTRY_COMPARE(m_flow->phase(), ChatPhase::pickDestinations);
        m_flow->destinationsContinue();
        m_flow->choose(QStringLiteral("O‘tkazish"));
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/quiz-chain/start"), FakeResponse::text(400, "no"));
        m_flow->sendNow();
        QTRY_COMPARE(m_flow->phase(), ChatPhase::confirmSend);
        QCOMPARE(textsOf(m_flow->items(), true).last(), QStringLiteral("Xato: Kod: 400"));
        // The cover went first and gave the first question its picture; the first question's
        // own picture then had an id already.
        QCOMPARE(m_uploads, 1);
        QCOMPARE(m_flow->draft().quizQuestions[0].fileId, std::optional<QString>(QStringLiteral("up-1")));
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/quiz-chain/start"), FakeResponse::text(200, "ok"));
        QSignalSpy sent(m_flow.get(), &ChatPostFlow::sent);
        m_flow->sendNow();
        QVERIFY(sent.wait(5000));
        QCOMPARE(m_uploads, 2);
        QCOMPARE(m_flow->draft().quizQuestions[0].fileId, std::optional<QString>(QStringLiteral("up-1")));
    }

    void aFailedPhotoSendReturnsToTheConfirmationAndUploadsAgain() {
        start();
        m_flow->choose(QStringLiteral("PHOTO"));
        m_flow->submitText(QStringLiteral("Chegirma"));
        QCOMPARE(m_flow->phase(), ChatPhase::inputPhotoPick);
        m_picks = {std::nullopt};
        m_flow->pickImage();
        QTest::qWait(20);
        QCOMPARE(m_flow->phase(), ChatPhase::inputPhotoPick);
        m_picks = {m_picture};
        m_flow->pickImage();
        QTRY_COMPARE(m_flow->phase(), ChatPhase::pickDestinations);
        m_flow->destinationsContinue();
        m_flow->choose(QStringLiteral("O‘tkazish"));
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"), FakeResponse::text(403, "no"));
        m_flow->sendNow();
        QVERIFY(!m_flow->canReset());
        m_flow->resetFlow();
        QCOMPARE(m_flow->phase(), ChatPhase::sending);
        QTRY_COMPARE(m_flow->phase(), ChatPhase::confirmSend);
        QCOMPARE(textsOf(m_flow->items(), true).last(), QStringLiteral("Xato: Kod: 403"));
        QVERIFY(m_flow->canReset());
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"), FakeResponse::text(200, "ok"));
        QSignalSpy sent(m_flow.get(), &ChatPostFlow::sent);
        m_flow->sendNow();
        QVERIFY(sent.wait(5000));
        QCOMPARE(m_uploads, 2);
        QCOMPARE(QString::fromUtf8(m_fixture->server.lastRequest().body),
                 QStringLiteral("{\"businessId\":\"b-1\",\"type\":\"PHOTO\",\"text\":\"Chegirma\",\"mediaUrl\":"
                                "\"%1attachment/download/up-2\",\"toBot\":true,\"toChannel\":false,\"toGroup\":false,"
                                "\"buttonsPerRow\":2}")
                     .arg(m_base));
    }

    void theBindingDecidesTheOfferedDestinations() {
        m_fixture->server.on("GET", QStringLiteral("/api/botpos/binding/b-1"),
                             FakeResponse::json(200, QByteArray("{\"allowedChannelId\":null,\"allowedDiscussionGroupId\":5}")));
        start();
        QTRY_VERIFY(m_flow->groupBound());
        QVERIFY(!m_flow->channelBound());
        m_flow->choose(QStringLiteral("TEXT"));
        m_flow->submitText(QStringLiteral("x"));
        QCOMPARE(m_flow->lastChoices(), (QStringList{"Bot ✅", "Guruh ⬜️", "Davom ➜"}));
        QSignalSpy notices(m_flow.get(), &ChatPostFlow::notice);
        m_flow->setToBot(false);
        m_flow->destinationsContinue();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("Kamida bitta yo‘nalishni tanlang."));
        QCOMPARE(m_flow->phase(), ChatPhase::pickDestinations);
        m_flow->setToGroup(true);
        m_flow->destinationsContinue();
        QCOMPARE(m_flow->phase(), ChatPhase::askAddInlineButton);
    }

    void cancellingRestsAndResetStartsOver() {
        start();
        m_flow->choose(QStringLiteral("TEXT"));
        m_flow->submitText(QStringLiteral("x"));
        m_flow->setToBot(false);
        m_flow->setToChannel(true);
        m_flow->destinationsContinue();
        m_flow->choose(QStringLiteral("O‘tkazish"));
        m_flow->cancelConfirm();
        QCOMPARE(m_flow->phase(), ChatPhase::done);
        const qsizetype count = m_flow->items().size();
        m_flow->submitText(QStringLiteral("hello"));
        QCOMPARE(m_flow->items().size(), count + 1);
        QCOMPARE(m_flow->phase(), ChatPhase::done);
        const qsizetype lookups = m_fixture->server.requestCount();
        m_flow->resetFlow();
        QCOMPARE(m_flow->phase(), ChatPhase::askType);
        QCOMPARE(m_flow->items().size(), 2);
        QVERIFY(m_flow->draft().toBot);
        QVERIFY(!m_flow->draft().toChannel);
        QCOMPARE(m_flow->draft().type, std::nullopt);
        QVERIFY(m_fixture->server.waitForRequests(lookups + 1));
    }

    void aFlowGoneWhileSendingTouchesNothing() {
        start();
        m_flow->choose(QStringLiteral("TEXT"));
        m_flow->submitText(QStringLiteral("x"));
        m_flow->destinationsContinue();
        m_flow->choose(QStringLiteral("O‘tkazish"));
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"),
                             FakeResponse::text(200, "ok").withDelay(std::chrono::milliseconds(100)));
        m_flow->sendNow();
        m_flow.reset();
        QTest::qWait(300);
        QCOMPARE(m_fixture->server.lastRequest().path, QStringLiteral("/api/botpos/broadcast"));
    }

private:
    std::unique_ptr<ChatPostFlow> makeFlow() {
        return std::make_unique<ChatPostFlow>(*m_service, QStringLiteral("b-1"),
                                              [this]() -> QCoro::Task<std::optional<QString>> {
                                                  std::optional<QString> pick;
                                                  if (!m_picks.isEmpty())
                                                      pick = m_picks.takeFirst();
                                                  co_return pick;
                                              });
    }
    void start() {
        m_flow->bootstrap();
        QVERIFY(m_fixture->server.waitForRequests(1));
        QTest::qWait(20);
    }
    void answerQuestion(const QString& text, const QString& options, int correct) {
        m_flow->submitText(text);
        QCOMPARE(m_flow->phase(), ChatPhase::quizOptions);
        m_flow->submitText(options);
        QCOMPARE(m_flow->phase(), ChatPhase::quizPickCorrect);
        m_flow->selectCorrectAnswer(correct);
        QCOMPARE(m_flow->phase(), ChatPhase::quizAddMore);
    }

    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<BotBroadcastService> m_service;
    std::unique_ptr<ChatPostFlow> m_flow;
    QList<std::optional<QString>> m_picks;
    QString m_picture;
    QString m_base;
    int m_uploads = 0;
};

KAVSAR_TEST_MAIN(TestChatPostFlow)
#include "test_chat_post_flow.moc"
