// The support inbox and a conversation offscreen against the fake server: polls that never
// overlap, answers after the page is gone, a send whose reload fails, the error and empty
// views, the cards, pictures and voice messages.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"

#include "features/market_care/support/market_support_conversation_page.h"
#include "features/market_care/support/market_support_inbox_page.h"
#include "features/market_care/support/market_support_service.h"
#include "features/market_care/support/widgets/support_message_bubble.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/multi_line_input.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::market_care;
using namespace kavsar::testing;

namespace {

const QString kPagesConversations = QStringLiteral("/api/market-support/business/biz-1/conversations");
const QString kPagesMessages = QStringLiteral("/api/market-support/conversations/c-1/messages");
const QString kPagesRead = QStringLiteral("/api/market-support/conversations/c-1/read");
const QString kPagesUpload = QStringLiteral("/api/attachment/upload");

const char* const kPagesTwoMessages = R"([
    {"id":"m-1","senderType":"CUSTOMER","senderName":"Aziza","message":"Rangi bormi?","createdAt":1761000000000},
    {"id":"m-2","senderType":"BUSINESS","message":"Ha","readByCustomer":false,"createdAt":1761000060000}])";

MarketSupportConversation supportConversationC1() {
    MarketSupportConversation conversation;
    conversation.conversationId = QStringLiteral("c-1");
    conversation.customerName = QStringLiteral("Aziza");
    return conversation;
}

QString supportShownBody(const QWidget& page, const QString& bodyName) {
    auto* body = page.findChild<QStackedWidget*>(bodyName);
    return body && body->currentWidget() ? body->currentWidget()->objectName() : QString();
}

const std::string kPagesBody1 = R"({"message":"","messageType":"IMAGE","attachmentId":"att-7"})";
const std::string kPagesBody2 = R"({"message":"","messageType":"AUDIO","attachmentId":"att-9","durationMs":0})";

}  // namespace

class TestMarketSupportPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        DialogFrame::install(*qApp);
    }
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->server.on("PUT", kPagesRead, FakeResponse::empty(200));
        m_folder = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_now = 1'761'000'000'000;
        m_recorder = nullptr;
        m_permission = true;
    }
    void cleanup() {
        m_conversation.reset();
        m_inbox.reset();
        m_service.reset();
        m_window.reset();
        m_fixture.reset();
    }

    void theInboxPollNeverOverlapsTheLoadStillOut() {
        m_fixture->server.on(
            "GET", kPagesConversations,
            FakeResponse::json(200, QByteArray(R"([{"id":"c-1","customerName":"aziza","unreadCount":12},
                                                   {"conversationId":"c-2","customerName":"","lastMessage":""}])")));
        m_fixture->server.holdAnswers(true);
        MarketSupportInboxPage& inbox = openInbox();
        QVERIFY(m_fixture->server.waitForRequests(1));
        inbox.pollTick();
        inbox.pollTick();
        QTest::qWait(50);
        QCOMPARE(count("GET", kPagesConversations), 1);
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_COMPARE(inbox.conversations().size(), 2);
        QVERIFY(!inbox.isLoading());
        inbox.pollTick();
        QTRY_COMPARE(count("GET", kPagesConversations), 2);

        const QList<QFrame*> cards = inbox.findChildren<QFrame*>(QStringLiteral("supportConversationCard"));
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("supportAvatar"))->text(), QStringLiteral("A"));
        QLabel* badge = cards[0]->findChild<QLabel*>(QStringLiteral("supportUnreadBadge"));
        QCOMPARE(badge->text(), QStringLiteral("12"));
        // A pill one line high beside the two lines of text, not a bar as tall as the card.
        QTRY_COMPARE(badge->height(), 22);
        QVERIFY(badge->width() >= badge->height());
        QVERIFY(!cards[0]->findChild<QLabel*>(QStringLiteral("supportChevron")));
        QCOMPARE(cards[1]->findChild<QLabel*>(QStringLiteral("supportAvatar"))->text(), QStringLiteral("?"));
        QVERIFY(cards[1]->findChild<QLabel*>(QStringLiteral("supportChevron")));
        QCOMPARE(cards[1]->findChild<QLabel*>(QStringLiteral("supportLastMessage"))->text(),
                 QStringLiteral("Yangi suhbat"));
    }

    // A business with many conversations gets cards only for what was scrolled to; a renewed
    // list keeps those, and a card far down still opens its own conversation.
    void aLongInboxShowsAPageAtATime() {
        QByteArray list = "[";
        for (int i = 0; i < 100; ++i)
            list += (i ? "," : "") + QByteArray("{\"conversationId\":\"c-") + QByteArray::number(i) +
                    "\",\"customerName\":\"Mijoz " + QByteArray::number(i) + "\"}";
        m_fixture->server.on("GET", kPagesConversations, FakeResponse::json(200, list + "]"));
        MarketSupportInboxPage& inbox = openInbox();
        QTRY_COMPARE(inbox.conversations().size(), 100);
        const auto cards = [&inbox] { return inbox.findChildren<QFrame*>(QStringLiteral("supportConversationCard")); };
        QCOMPARE(cards().size(), 40);
        auto* scroll = inbox.findChild<QScrollArea*>(QStringLiteral("supportInboxList"));
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_COMPARE(cards().size(), 80);

        m_fixture->server.on("GET", kPagesConversations,
                             FakeResponse::json(200, list.replace("Mijoz 0", "Mijoz A") + "]"));
        inbox.pollTick();
        QTRY_COMPARE(inbox.conversations().first().customerName, QStringLiteral("Mijoz A"));
        QTRY_COMPARE(cards().size(), 80);
        QFrame* far = cards().at(70);
        QCOMPARE(far->property("conversationId").toString(), QStringLiteral("c-70"));
        QTest::mouseClick(far, Qt::LeftButton);
        QTRY_VERIFY(inbox.conversationPage());
    }

    void theInboxShowsAnErrorOnlyOnAnEmptyList() {
        m_fixture->server.on("GET", kPagesConversations, FakeResponse::json(404, QByteArray(R"({"message":"Biznes yo‘q"})")));
        MarketSupportInboxPage& inbox = openInbox();
        QTRY_COMPARE(supportShownBody(inbox, QStringLiteral("supportInboxBody")), QStringLiteral("supportInboxError"));
        // What failed, then why: the server's words alone would read as the page.
        QCOMPARE(inbox.findChild<QLabel*>(QStringLiteral("supportInboxErrorText"))->text(),
                 QStringLiteral("Suhbatlarni yuklab bo‘lmadi: Biznes yo‘q"));
        QVERIFY(inbox.findChild<QPushButton*>(QStringLiteral("supportInboxRetry"))->isVisible());

        m_fixture->server.on("GET", kPagesConversations, FakeResponse::json(200, QByteArray("[]")));
        inbox.pollTick();
        QTRY_COMPARE(supportShownBody(inbox, QStringLiteral("supportInboxBody")), QStringLiteral("supportInboxEmptyScroll"));
        m_fixture->server.on("GET", kPagesConversations, FakeResponse::json(200, QByteArray(R"([{"id":"c-1"}])")));
        inbox.pollTick();
        QTRY_COMPARE(supportShownBody(inbox, QStringLiteral("supportInboxBody")), QStringLiteral("supportInboxList"));

        // Failures while cards are shown, by the poll or by hand, leave them in place.
        m_fixture->server.on("GET", kPagesConversations, FakeResponse::json(404, QByteArray(R"({"message":"Xato"})")));
        inbox.pollTick();
        QTRY_COMPARE(count("GET", kPagesConversations), 4);
        QTRY_VERIFY(!inbox.isLoading());
        QCOMPARE(supportShownBody(inbox, QStringLiteral("supportInboxBody")), QStringLiteral("supportInboxList"));
        QCOMPARE(inbox.errorText(), std::nullopt);
        auto* refresh = inbox.findChild<QToolButton*>(QStringLiteral("supportInboxRefresh"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(!refresh->isEnabled());
        QTRY_VERIFY(refresh->isEnabled());
        QCOMPARE(supportShownBody(inbox, QStringLiteral("supportInboxBody")), QStringLiteral("supportInboxList"));
        QCOMPARE(inbox.conversations().size(), 1);
    }

    void aLaterLoadIsNotOverwrittenByAnEarlierAnswer() {
        // The poll's answer comes late; the refresh pressed meanwhile answers first and stays.
        int calls = 0;
        m_fixture->server.on("GET", kPagesConversations, [&calls](const RecordedRequest&) {
            ++calls;
            if (calls == 2)
                return FakeResponse::json(200, QByteArray(R"([{"id":"old"}])")).withDelay(std::chrono::milliseconds(400));
            return FakeResponse::json(200, QByteArray(R"([{"id":"c-1"},{"id":"c-2"}])"));
        });
        MarketSupportInboxPage& inbox = openInbox();
        QTRY_COMPARE(inbox.conversations().size(), 2);
        inbox.pollTick();
        QTRY_COMPARE(calls, 2);
        inbox._load();
        QTRY_COMPARE(calls, 3);
        QTest::qWait(600);
        QCOMPARE(inbox.conversations().size(), 2);
        QVERIFY(!inbox.isLoading());
    }

    void closingAConversationReloadsTheInbox() {
        m_fixture->server.on("GET", kPagesConversations,
                             FakeResponse::json(200, QByteArray(R"([{"id":"c-1","customerName":"Aziza","unreadCount":2}])")));
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        MarketSupportInboxPage& inbox = openInbox();
        QTRY_COMPARE(inbox.conversations().size(), 1);
        QTest::mouseClick(inbox.findChild<QFrame*>(QStringLiteral("supportConversationCard")), Qt::LeftButton);
        QVERIFY(inbox.conversationPage());
        QTRY_COMPARE(count("PUT", kPagesRead), 1);
        m_fixture->server.on("GET", kPagesConversations, FakeResponse::json(200, QByteArray(R"([{"id":"c-1","unreadCount":0}])")));
        QTest::mouseClick(inbox.conversationPage()->findChild<QToolButton*>(QStringLiteral("supportConversationBack")),
                          Qt::LeftButton);
        QVERIFY(!inbox.conversationPage());
        QTRY_COMPARE(inbox.conversations().constFirst().unreadCount, qint64(0));
        QVERIFY(inbox.pollTimer().isActive());
    }

    void theConversationPollNeverOverlapsAndLateAnswersAreDropped() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        m_fixture->server.holdAnswers(true);
        MarketSupportConversationPage& page = openConversation();
        QVERIFY(m_fixture->server.waitForRequests(1));
        page.pollTick();
        page.pollTick();
        QTest::qWait(50);
        QCOMPARE(count("GET", kPagesMessages), 1);
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_COMPARE(page.messages().size(), 2);
        // Every load is followed by the read mark, and the next tick waits for it too.
        QTRY_COMPARE(count("PUT", kPagesRead), 1);
        QVERIFY(page.pollTimer().isActive());
        QCOMPARE(page.pollTimer().interval(), 5000);

        // An unchanged poll keeps the bubbles; a changed message is drawn anew alone.
        const QList<SupportMessageBubble*> before = page.bubbles();
        pollOnce(page);
        QTRY_COMPARE(count("PUT", kPagesRead), 2);
        QCOMPARE(page.bubbles(), before);
        m_fixture->server.on("GET", kPagesMessages,
                             FakeResponse::json(200, QByteArray(R"([
    {"id":"m-1","senderType":"CUSTOMER","senderName":"Aziza","message":"Rangi bormi?","createdAt":1761000000000},
    {"id":"m-2","senderType":"BUSINESS","message":"Ha","readByCustomer":true,"createdAt":1761000060000}])")));
        pollOnce(page);
        QTRY_VERIFY(page.messages().constLast().readByCustomer);
        QTRY_COMPARE(page.bubbles().size(), 2);
        QCOMPARE(page.bubbles().constFirst(), before.constFirst());
        QVERIFY(page.bubbles().constLast() != before.constLast());
        QTRY_COMPARE(count("PUT", kPagesRead), 3);

        // The page goes while a poll is out: its answer changes nothing and nothing breaks.
        m_fixture->server.holdAnswers(true);
        pollOnce(page);
        QTRY_COMPARE(count("GET", kPagesMessages), 4);
        m_conversation.reset();
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTest::qWait(100);
        QCOMPARE(count("PUT", kPagesRead), 3);
    }

    void aSendWhoseReloadFailsIsReportedAsSent() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        m_fixture->server.on(
            "POST", kPagesMessages,
            FakeResponse::json(200, QByteArray(R"({"id":"m-3","senderType":"BUSINESS","message":"Ha, bor",
                                                   "createdAt":1761000120000})")));
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.messages().size(), 2);
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(503, QByteArray(R"({"message":"band"})")));
        page.textField()->setPlainText(QStringLiteral("  Ha, bor "));
        QCOMPARE(action(page)->property("offers").toString(), QStringLiteral("send"));
        QTest::mouseClick(action(page), Qt::LeftButton);
        QVERIFY(page.isSending());
        QTRY_VERIFY(!page.isSending());
        QCOMPARE(page.messages().size(), 3);
        QCOMPARE(page.messages().constLast().id, QStringLiteral("m-3"));
        QCOMPARE(page.textField()->text(), QString());
        QCOMPARE(supportShownBody(page, QStringLiteral("supportConversationBody")), QStringLiteral("supportMessageList"));
        QCOMPARE(notice(), QStringLiteral("Xabar yuborildi"));
        QCOMPARE(count("POST", kPagesMessages), 1);
    }

    void aRefusedSendKeepsTheText() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        m_fixture->server.on("POST", kPagesMessages, FakeResponse::json(400, QByteArray(R"({"message":"Suhbat yopilgan"})")));
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.messages().size(), 2);
        page.textField()->setPlainText(QStringLiteral("   "));
        QCOMPARE(action(page)->property("offers").toString(), QStringLiteral("voice"));
        page.textField()->setPlainText(QStringLiteral("Ertaga"));
        QTest::mouseClick(action(page), Qt::LeftButton);
        // A second press while the first send is out sends nothing more.
        page._sendText();
        QTRY_VERIFY(!page.isSending());
        QCOMPARE(count("POST", kPagesMessages), 1);
        QCOMPARE(notice(), QStringLiteral("Suhbat yopilgan"));
        QCOMPARE(page.textField()->text(), QStringLiteral("Ertaga"));
        QCOMPARE(page.messages().size(), 2);
    }

    void aFailedFirstLoadShowsTheErrorAndAFailedPollDoesNot() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::empty(404));
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(supportShownBody(page, QStringLiteral("supportConversationBody")), QStringLiteral("supportConversationError"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("supportConversationErrorText"))->text(),
                 QStringLiteral("Support chat ma’lumoti yuklanmadi"));
        QCOMPARE(count("PUT", kPagesRead), 0);
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("supportConversationRetry")), Qt::LeftButton);
        QTRY_COMPARE(supportShownBody(page, QStringLiteral("supportConversationBody")), QStringLiteral("supportMessageList"));
        QTRY_COMPARE(count("PUT", kPagesRead), 1);
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::empty(404));
        pollOnce(page);
        QTRY_COMPARE(count("GET", kPagesMessages), 3);
        QTest::qWait(50);
        QCOMPARE(page.errorText(), std::nullopt);
        QCOMPARE(page.messages().size(), 2);
        QCOMPARE(count("PUT", kPagesRead), 1);
    }

    void aPictureGoesWithoutTheTypedText() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        m_fixture->server.on("POST", kPagesUpload, FakeResponse::json(200, QByteArray(R"({"object":{"id":"att-7"}})")));
        m_fixture->server.on("POST", kPagesMessages,
                             FakeResponse::json(200, QByteArray(R"({"id":"m-4","senderType":"BUSINESS",
                                                                    "messageType":"IMAGE","attachmentId":"att-7"})")));
        QFile picture(m_folder->filePath(QStringLiteral("Rasm.PNG")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("PNG-bytes");
        picture.close();
        m_picked = QFileInfo(picture.fileName());
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.messages().size(), 2);
        page.textField()->setPlainText(QStringLiteral("narxi qancha"));
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("supportSendPicture")), Qt::LeftButton);
        QTRY_COMPARE(count("POST", kPagesMessages), 1);
        QTRY_VERIFY(!page.isSending());
        const RecordedRequest upload = requestOf("POST", kPagesUpload);
        QVERIFY(upload.body.contains("filename=\"Rasm.PNG\""));
        QVERIFY(upload.body.contains("Content-Type: image/png"));
        QVERIFY(upload.body.contains("PNG-bytes"));
        QCOMPARE(toolkit::json::toText(requestOf("POST", kPagesMessages).json()),
                 kPagesBody1);
        QCOMPARE(page.textField()->text(), QStringLiteral("narxi qancha"));
    }

    void picturesTypesByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("png in capitals") << "RASM.PNG" << "image/png";
        QTest::newRow("webp") << "a.webp" << "image/webp";
        QTest::newRow("jpeg") << "a.jpg" << "image/jpeg";
        QTest::newRow("no ending") << "rasm" << "image/jpeg";
        QTest::newRow("png inside") << "a.png.gif" << "image/jpeg";
    }
    void picturesTypesByName() {
        QFETCH(QString, name);
        QTEST(MarketSupportConversationPage::_imageContentType(name), "type");
    }

    void aVoiceMessageIsRecordedAndSent() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        m_fixture->server.on("POST", kPagesUpload, FakeResponse::json(200, QByteArray(R"({"object":{"id":"att-9"}})")));
        m_fixture->server.on("POST", kPagesMessages,
                             FakeResponse::json(200, QByteArray(R"({"id":"m-5","senderType":"BUSINESS","messageType":"AUDIO"})")));
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.messages().size(), 2);
        QCOMPARE(action(page)->property("offers").toString(), QStringLiteral("voice"));
        QTest::mouseClick(action(page), Qt::LeftButton);
        QVERIFY(page.isRecording());
        QVERIFY(m_recorder);
        QCOMPARE(m_recorder->path, m_folder->path() + QStringLiteral("/support_voice_1761000000000.m4a"));
        QCOMPARE(m_recorder->settings.bitRate, 96000);
        QCOMPARE(m_recorder->settings.sampleRate, 44100);
        QCOMPARE(m_recorder->settings.channels, 2);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("supportRecordingText"))->text(),
                 QStringLiteral("Ovoz yozilmoqda  00:00"));
        m_now += 500;
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("supportStopRecording")), Qt::LeftButton);
        QVERIFY(!page.isRecording());
        QTRY_COMPARE(count("POST", kPagesMessages), 1);
        QTRY_VERIFY(!page.isSending());
        const RecordedRequest upload = requestOf("POST", kPagesUpload);
        QVERIFY(upload.body.contains("filename=\"support_voice_1761000000500.m4a\""));
        QVERIFY(upload.body.contains("Content-Type: audio/mp4"));
        QVERIFY(upload.body.contains("fake voice note"));
        QCOMPARE(toolkit::json::toText(requestOf("POST", kPagesMessages).json()),
                 kPagesBody2);
    }

    void aRecordingIsNotSentWhenThePageCloses() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.messages().size(), 2);
        page._toggleRecording();
        QVERIFY(page.isRecording());
        m_conversation.reset();
        QTest::qWait(100);
        QCOMPARE(count("POST", kPagesUpload), 0);
        QCOMPARE(count("POST", kPagesMessages), 0);
    }

    void aMicrophoneNotAllowedIsTold() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(kPagesTwoMessages)));
        m_permission = false;
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.messages().size(), 2);
        page._toggleRecording();
        QVERIFY(!page.isRecording());
        QCOMPARE(notice(), QStringLiteral("Ovoz yozish uchun mikrofon ruxsatini bering"));
    }

    void bubblesShowTheirMedia() {
        m_fixture->server.on("GET", kPagesMessages, FakeResponse::json(200, QByteArray(R"([
            {"id":"1","messageType":"image","attachmentId":"p-1","message":"Rasm","senderName":""},
            {"id":"2","messageType":"FILE","attachmentId":"f-1","message":"Hujjat"},
            {"id":"3","senderType":"BUSINESS","readByCustomer":true,"message":"Ha"},
            {"id":"4","senderType":"BUSINESS","messageType":"AUDIO","attachmentId":"a-1","durationMs":3900000},
            {"id":"5","messageType":"AUDIO","attachmentId":"a-2","senderName":"Aziza"},
            {"id":"6","messageType":"AUDIO","message":"ovozsiz"}])")));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/a-1"),
                             FakeResponse::text(200, QByteArray("VOICE"), "audio/mp4"));
        MarketSupportConversationPage& page = openConversation();
        QTRY_COMPARE(page.bubbles().size(), 6);
        const QList<SupportMessageBubble*> bubbles = page.bubbles();
        QVERIFY(bubbles[0]->findChild<QWidget*>(QStringLiteral("supportPicture")));
        QVERIFY(!bubbles[0]->findChild<QLabel*>(QStringLiteral("supportSenderName")));
        QVERIFY(!bubbles[1]->findChild<QWidget*>(QStringLiteral("supportPicture")));
        QVERIFY(!bubbles[1]->audioPlayer());
        QCOMPARE(bubbles[1]->findChild<QLabel*>(QStringLiteral("supportMessageText"))->text(), QStringLiteral("Hujjat"));
        QVERIFY(bubbles[2]->findChild<QLabel*>(QStringLiteral("supportReadMark"))->property("read").toBool());
        QVERIFY(!bubbles[4]->findChild<QLabel*>(QStringLiteral("supportReadMark")));
        QCOMPARE(bubbles[4]->findChild<QLabel*>(QStringLiteral("supportSenderName"))->text(), QStringLiteral("Aziza"));
        QVERIFY(!bubbles[5]->audioPlayer());
        QCOMPARE(bubbles[3]->audioPlayer()->timeText(), QStringLiteral("00:00 / 05:00"));
        QCOMPARE(bubbles[4]->audioPlayer()->timeText(), QStringLiteral("00:00 / 00:00"));

        // The recording comes from the server's own attachment store, on the first play.
        QTest::mouseClick(bubbles[3]->audioPlayer()->findChild<QToolButton*>(QStringLiteral("supportAudioToggle")),
                          Qt::LeftButton);
        QTRY_VERIFY(bubbles[3]->audioPlayer()->isPlaying());
        auto* player = static_cast<FakeAudioPlayer*>(bubbles[3]->audioPlayer()->player());
        QCOMPARE(player->buffers, QList<QByteArray>{QByteArray("VOICE")});
        player->reportDuration(3'900'000);
        player->report(61'000);
        QCOMPARE(bubbles[3]->audioPlayer()->timeText(), QStringLiteral("01:01 / 05:00"));
    }

    void mediaAddressesStayUnderTheServer() {
        const QUrl base(QStringLiteral("https://api.example.test/api/"));
        QCOMPARE(MarketSupportConversationPage::_mediaUrl(base, QStringLiteral("a-1")).toString(),
                 QStringLiteral("https://api.example.test/api/attachment/download/a-1"));
        QCOMPARE(MarketSupportConversationPage::_mediaUrl(base, QStringLiteral("../../x")).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://api.example.test/api/attachment/download/..%2F..%2Fx"));
        QVERIFY(MarketSupportConversationPage::_mediaUrl(base, QStringLiteral("..")).isEmpty());
        QVERIFY(MarketSupportConversationPage::_mediaUrl(base, QString()).isEmpty());
        QVERIFY(MarketSupportConversationPage::_mediaUrl(base, std::nullopt).isEmpty());
        QCOMPARE(supportFormatDuration(3'700), QStringLiteral("00:03"));
        QCOMPARE(supportFormatDuration(3'900'000), QStringLiteral("05:00"));
    }

private:
    MarketSupportPageServices services() {
        MarketSupportPageServices services;
        services.audio.recorder = [this]() -> std::unique_ptr<AudioRecorder> {
            auto made = std::make_unique<FakeAudioRecorder>();
            made->permissionGranted = m_permission;
            m_recorder = made.get();
            return made;
        };
        services.audio.player = []() -> std::unique_ptr<AudioPlayer> { return std::make_unique<FakeAudioPlayer>(); };
        services.pickImage = [this](QWidget*) -> QCoro::Task<std::optional<QFileInfo>> {
            co_return std::optional<QFileInfo>(m_picked);
        };
        services.now = [this] { return m_now; };
        services.recordingFolder = m_folder->path();
        return services;
    }
    MarketSupportInboxPage& openInbox() {
        m_inbox = std::make_unique<MarketSupportInboxPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                           services(), m_window.get());
        m_inbox->resize(m_window->size());
        m_window->show();
        return *m_inbox;
    }
    MarketSupportConversationPage& openConversation() {
        m_service = std::make_unique<MarketSupportService>(*m_fixture->client);
        m_conversation = std::make_unique<MarketSupportConversationPage>(*m_service, *m_fixture->tr, supportConversationC1(),
                                                                         services(), nullptr, m_window.get());
        m_conversation->resize(m_window->size());
        m_window->show();
        return *m_conversation;
    }
    int count(const QByteArray& method, const QString& path) const {
        int found = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            found += request.method == method && request.path == path;
        return found;
    }
    RecordedRequest requestOf(const QByteArray& method, const QString& path) const {
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && request.path == path)
                return request;
        }
        return {};
    }
    // The next tick that gets through: ticks are skipped while the last load (its read mark
    // included) is still out.
    void pollOnce(MarketSupportConversationPage& page) {
        const int before = count("GET", kPagesMessages);
        QTRY_VERIFY((page.pollTick(), count("GET", kPagesMessages) > before));
        QCOMPARE(count("GET", kPagesMessages), before + 1);
    }
    static QToolButton* action(const QWidget& page) {
        return page.findChild<QToolButton*>(QStringLiteral("supportComposerAction"));
    }
    QString notice() const {
        QLabel* text = m_window->findChild<QLabel*>(QStringLiteral("supportNoticeText"));
        return text ? text->text() : QString();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<MarketSupportService> m_service;
    std::unique_ptr<MarketSupportInboxPage> m_inbox;
    std::unique_ptr<MarketSupportConversationPage> m_conversation;
    std::optional<QFileInfo> m_picked;
    FakeAudioRecorder* m_recorder = nullptr;
    bool m_permission = true;
    qint64 m_now = 0;
};

KAVSAR_TEST_MAIN(TestMarketSupportPages)
#include "test_market_support_pages.moc"
