#include "support/http/client_fixture.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"
#include "tests/support/stomp/fake_stomp_server.h"

#include "features/messenger_chat/chat/tg_telegram_chat_page.h"
#include "features/messenger_chat/comments/post_comments_page.h"
#include "features/messenger_chat/customers/tg_telegram_customers_page.h"
#include "features/messenger_chat/widgets/tg_chat_input_bar.h"
#include "features/messenger_chat/widgets/tg_message_bubble.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_client.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::messenger_chat;
using namespace kavsar::testing;

namespace {

// The chat's history: `total` messages, numbered from 0, in pages of 50 oldest first.
FakeResponse historyPage(const RecordedRequest& request, int total) {
    const int page = request.queryValue(QStringLiteral("page")).toInt();
    const int pages = (total + 49) / 50;
    boost::json::array content;
    for (int i = page * 50; i < std::min(total, page * 50 + 50); ++i)
        content.push_back(boost::json::object{{"id", i}, {"direction", i % 2 ? "INBOUND" : "OUTBOUND"},
                                              {"type", "TEXT"}, {"text", "xabar " + std::to_string(i)},
                                              {"status", "READ"}, {"createdAt", 1700000000000 + i}});
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"content", content}, {"totalPages", pages}}));
}

int sendsTo(const testsupport::FakeStompServer& stomp, const QString& destination, const QByteArray& part = {}) {
    int count = 0;
    for (const toolkit::stomp::StompFrame& frame : stomp.frames(QStringLiteral("SEND")))
        count += frame.header(QStringLiteral("destination")) == destination && frame.body.contains(part) ? 1 : 0;
    return count;
}

int subscribedTo(const testsupport::FakeStompServer& stomp, const QString& destination) {
    int count = 0;
    for (const toolkit::stomp::StompFrame& frame : stomp.frames(QStringLiteral("SUBSCRIBE")))
        count += frame.header(QStringLiteral("destination")) == destination ? 1 : 0;
    return count;
}

int requestsTo(const FakeHttpServer& server, const QByteArray& method, const QString& path, const QString& page = {}) {
    int count = 0;
    for (const RecordedRequest& request : server.requests())
        count += request.method == method && request.path == path &&
                         (page.isEmpty() || request.queryValue(QStringLiteral("page")) == page)
                     ? 1
                     : 0;
    return count;
}

QByteArray lastBodyTo(const FakeHttpServer& server, const QString& path) {
    QByteArray body;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == path)
            body = request.body;
    }
    return body;
}

QStringList historyIds(const TgTelegramChatPage& page) {
    QStringList ids;
    for (const TgMessageEntry& entry : page.messages())
        ids.append(entry.id.value_or(QStringLiteral("-")));
    return ids;
}

TgMessageBubble* bubbleOf(const TgBubbleContent& content, std::function<void()> play = {}) {
    static Tr tr(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
    return new TgMessageBubble(tr, content, [] {}, std::move(play), nullptr);
}

}  // namespace

class TestMessengerChatPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-page-secret"));
        m_stomp = std::make_unique<testsupport::FakeStompServer>();
        m_folder = std::make_unique<QTemporaryDir>();
        m_recorder = nullptr;
        m_player = nullptr;
        m_services = TgChatPageServices{};
        m_services.liveEndpoint = m_stomp->url();
        m_services.recordingFolder = m_folder->path();
        m_services.audio.recorder = [this] {
            auto recorder = std::make_unique<FakeAudioRecorder>();
            m_recorder = recorder.get();
            recorder->permissionGranted = m_microphoneAllowed;
            return recorder;
        };
        m_services.audio.player = [this] {
            auto player = std::make_unique<FakeAudioPlayer>();
            m_player = player.get();
            return player;
        };
        m_services.openLink = [this](const QUrl& url) { m_opened.append(url); };
        m_microphoneAllowed = true;
        m_opened.clear();
        m_fixture->server.on("POST", QStringLiteral("/api/tg/send"), FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/tg/messages/read-all/"),
                                FakeResponse::text(200, "ok"));
    }
    void cleanup() {
        m_stomp.reset();
        m_fixture.reset();
        m_folder.reset();
    }

    void historyPagesLoadOlderFromTheTop() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                [](const RecordedRequest& request) { return historyPage(request, 120); });
        TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c1"),
                                QStringLiteral("Ali"), m_services);
        page.resize(600, 500);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.messages().size(), qsizetype(20));
        QCOMPARE(page.messages().constFirst().id, std::optional<QString>(QStringLiteral("100")));
        QCOMPARE(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/tg/messages"), QStringLiteral("0")), 1);
        QCOMPARE(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/tg/messages"), QStringLiteral("2")), 1);
        QVERIFY(page.hasOlder());
        // The newest page is marked read once, 300 ms later.
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/messages/read-all/c1")), 1);

        QScrollBar* bar = page.messageList()->verticalScrollBar();
        QTest::qWait(400);
        bar->setValue(0);
        QTRY_COMPARE(page.messages().size(), qsizetype(70));
        QTRY_VERIFY(!page.isLoadingOlder());
        QTest::qWait(100);
        // The messages in view stayed: the list is not left at its top.
        QVERIFY(bar->value() > TgTelegramChatPage::kOlderEdge);
        bar->setValue(0);
        QTRY_COMPARE(page.messages().size(), qsizetype(120));
        QTRY_VERIFY(!page.isLoadingOlder());
        QVERIFY(!page.hasOlder());
        QCOMPARE(historyIds(page).mid(48, 4), (QStringList{"48", "49", "50", "51"}));
        const int asked = int(m_fixture->server.requests().size());
        bar->setValue(1);
        bar->setValue(0);
        QTest::qWait(200);
        QCOMPARE(int(m_fixture->server.requests().size()), asked);
    }

    // Own messages are listed at once as "SENDING" and the echo takes their place; the token goes
    // in the handshake and never into the log.
    void ownMessageOnceTypingAndReadMarks() {
        LogRecorder log;
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[],\"totalPages\":0}")));
        m_fixture->server.on("POST", QStringLiteral("/api/tg/send"),
                             FakeResponse::json(200, QByteArray("{}")).withDelay(std::chrono::milliseconds(300)));
        auto page = std::make_unique<TgTelegramChatPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                                         QStringLiteral("c1"), QStringLiteral("Ali"), m_services);
        page->show();
        QTRY_VERIFY(!page->isLoading());
        QTRY_COMPARE(subscribedTo(*m_stomp, QStringLiteral("/topic/tg/chat/b1/c1")), 1);
        QCOMPARE(subscribedTo(*m_stomp, QStringLiteral("/topic/tg/typing/b1/c1")), 1);
        QCOMPARE(subscribedTo(*m_stomp, QStringLiteral("/topic/tg/presence/b1/c1")), 1);
        const QString presence = QStringLiteral("/app/tg/presence/b1/c1");
        QTRY_COMPARE(sendsTo(*m_stomp, presence, "\"state\":\"online\""), 1);
        QCOMPARE(m_stomp->handshakes().constLast().rawHeader("Authorization"), QByteArray("Bearer tok-page-secret"));
        QCOMPARE(page->liveClient()->negotiatedHeartBeat().outgoing.count() >= 0, true);
        // An empty history is marked read too.
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/messages/read-all/c1")), 1);

        // Three keys: three typing notices, then one "false" after 800 ms.
        const QString typing = QStringLiteral("/app/tg/typing/b1/c1");
        page->inputBar()->field()->setFocus();
        QTest::keyClicks(page->inputBar()->field(), QStringLiteral("Sa!"));
        QTRY_COMPARE(sendsTo(*m_stomp, typing, "\"typing\":true"), 3);
        QCOMPARE(sendsTo(*m_stomp, typing, "\"typing\":false"), 0);
        QTRY_COMPARE(sendsTo(*m_stomp, typing, "\"typing\":false"), 1);
        QCOMPARE(page->inputBar()->actionIcon(), QStringLiteral("send"));

        QTest::keyClick(page->inputBar()->field(), Qt::Key_Return);
        QCOMPARE(page->inputBar()->field()->toPlainText(), QString());
        QCOMPARE(page->messages().size(), qsizetype(1));
        QCOMPARE(page->messages().at(0).status, std::optional<QString>(QStringLiteral("SENDING")));
        QTRY_COMPARE(sendsTo(*m_stomp, typing, "\"typing\":false"), 2);
        // The echo comes before the send's answer and takes the pending entry's place.
        const QByteArray echo = "{\"id\":\"e1\",\"direction\":\"OUTBOUND\",\"type\":\"TEXT\",\"text\":\"Sa!\"}";
        m_stomp->pushMessage(QStringLiteral("/topic/tg/chat/b1/c1"), echo);
        QTRY_COMPARE(page->messages().at(0).status, std::optional<QString>(QStringLiteral("SENT")));
        m_stomp->pushMessage(QStringLiteral("/topic/tg/chat/b1/c1"), echo);
        m_stomp->pushMessage(QStringLiteral("/topic/tg/chat/b1/c1"), "[1]");
        m_stomp->pushMessage(QStringLiteral("/topic/tg/chat/b1/c1"), "");
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/send")), 1);
        QTest::qWait(400);
        QCOMPARE(historyIds(*page), QStringList{QStringLiteral("e1")});

        // Three customer messages in a burst: one read mark.
        for (int i = 0; i < 3; ++i)
            m_stomp->pushMessage(QStringLiteral("/topic/tg/chat/b1/c1"),
                                 QStringLiteral("{\"id\":\"in%1\",\"direction\":\"INBOUND\",\"type\":\"TEXT\",\"text\":\"?\"}")
                                     .arg(i)
                                     .toUtf8());
        QTRY_COMPARE(page->messages().size(), qsizetype(4));
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/messages/read-all/c1")), 2);
        QTest::qWait(500);
        QCOMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/messages/read-all/c1")), 2);

        // Leaving says "offline" while connected.
        page.reset();
        QTRY_COMPARE(sendsTo(*m_stomp, presence, "\"state\":\"offline\""), 1);
        QVERIFY(!LogRecorder::all().contains(QStringLiteral("tok-page-secret")));
    }

    // The eye in the header opens the customer's page, when the chat was given a way to.
    void theEyeOpensTheCustomersPage() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        {
            TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c1"),
                                    QStringLiteral("Ali"), m_services);
            QVERIFY(!page.findChild<QToolButton*>(QStringLiteral("tgChatCustomerPage"))->isEnabled());
        }
        QStringList opened;
        m_services.openCustomer = [&opened](const QString& customerId) { opened.append(customerId); };
        TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c 1/2"),
                                QStringLiteral("Ali"), m_services);
        page.show();
        auto* eye = page.findChild<QToolButton*>(QStringLiteral("tgChatCustomerPage"));
        QVERIFY(eye->isEnabled());
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("c 1/2")});
    }

    void typingAndPresenceNotices() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c1"),
                                QStringLiteral("Ali"), m_services);
        page.show();
        QTRY_COMPARE(sendsTo(*m_stomp, QStringLiteral("/app/tg/presence/b1/c1"), "online"), 1);
        QCOMPARE(page._presenceSubtitle(), QStringLiteral("oflayn"));
        const QString presence = QStringLiteral("/topic/tg/presence/b1/c1");
        m_stomp->pushMessage(presence, "{\"state\":\"online\",\"at\":1700000000000}");
        QTRY_VERIFY(page.customerOnline());
        QCOMPARE(page._presenceSubtitle(), QStringLiteral("onlayn"));
        // The header follows a change of language at once.
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("tgChatPresence"))->text(), QStringLiteral("в сети"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("tgChatPresence"))->text(), QStringLiteral("onlayn"));
        m_stomp->pushMessage(presence, "{\"state\":5}");
        m_stomp->pushMessage(presence, "not json");
        QTest::qWait(150);
        QVERIFY(page.customerOnline());
        m_stomp->pushMessage(presence, "{\"state\":\"offline\"}");
        QTRY_VERIFY(!page.customerOnline());
        QCOMPARE(page._presenceSubtitle(), QStringLiteral("oflayn"));
        const qint64 at = 1700000000000;
        m_stomp->pushMessage(presence, "{\"state\":\"offline\",\"at\":1700000000000}");
        QTRY_COMPARE(page.lastSeen(), std::optional<qint64>(at));
        QCOMPARE(page._presenceSubtitle(),
                 m_fixture->tr->text(QStringLiteral("oxirgi marta: ")) + QDateTime::fromMSecsSinceEpoch(at).toLocalTime().toString("HH:mm"));

        // Each typing notice clears the mark 4 s after its own arrival.
        const QString typing = QStringLiteral("/topic/tg/typing/b1/c1");
        m_stomp->pushMessage(typing, "{\"typing\":true}");
        QTRY_VERIFY(page.customerTyping());
        QCOMPARE(page._presenceSubtitle(), m_fixture->tr->text(QStringLiteral("yozmoqda…")));
        QTest::qWait(2500);
        m_stomp->pushMessage(typing, "{\"typing\":true}");
        QTest::qWait(1000);
        QVERIFY(page.customerTyping());
        QTRY_VERIFY_WITH_TIMEOUT(!page.customerTyping(), 1500);
        m_stomp->pushMessage(typing, "{\"typing\":\"yes\"}");
        QTest::qWait(150);
        QVERIFY(!page.customerTyping());
    }

    void leavingWithTheSocketDownSendsNothing() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        m_services.liveEndpoint = QUrl(QStringLiteral("ws://127.0.0.1:1/ws"));
        auto page = std::make_unique<TgTelegramChatPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                                         QStringLiteral("c1"), QStringLiteral("Ali"), m_services);
        QTRY_VERIFY(!page->isLoading());
        QTRY_VERIFY(page->liveClient());
        page.reset();
        QCOMPARE(m_stomp->frames(QStringLiteral("SEND")).size(), qsizetype(0));
    }

    void fileTypes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("capital JPG") << "/tmp/Photo.JPG" << "PHOTO";
        QTest::newRow("oga") << "/tmp/note.oga" << "VOICE";
        QTest::newRow("m4a") << "note.m4a" << "AUDIO";
        QTest::newRow("webm") << "clip.webm" << "VIDEO";
        QTest::newRow("txt") << "list.txt" << "DOCUMENT";
        QTest::newRow("no extension") << "README" << "DOCUMENT";
    }
    void fileTypes() {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(TgTelegramChatPage::typeForFile(path), type);
    }

    // A picked file is uploaded, listed as pending under its attachment id and sent once; a
    // second pick while it is on its way is not taken; a failed upload lists nothing.
    void filesAreSentOnceAndFailedUploadsListNothing() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"att-9\"}}"))
                                 .withDelay(std::chrono::milliseconds(200)));
        const QString photo = m_folder->filePath(QStringLiteral("Photo.JPG"));
        {
            QFile file(photo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("jpeg");
        }
        int picks = 0;
        m_services.pickFile = [&picks, photo](QWidget*) -> QCoro::Task<std::optional<QString>> {
            ++picks;
            co_return photo;
        };
        TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c1"),
                                QStringLiteral("Ali"), m_services);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTest::mouseClick(page.inputBar()->attachButton(), Qt::LeftButton);
        QTest::mouseClick(page.inputBar()->attachButton(), Qt::LeftButton);
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/send")), 1);
        QCOMPARE(picks, 1);
        QCOMPARE(page.messages().size(), qsizetype(1));
        QCOMPARE(page.messages().at(0).type, std::optional<QString>(QStringLiteral("PHOTO")));
        QCOMPARE(page.messages().at(0).fileId, std::optional<QString>(QStringLiteral("att-9")));
        QCOMPARE(lastBodyTo(m_fixture->server, QStringLiteral("/api/tg/send")),
                 QByteArray("{\"customerId\":\"c1\",\"type\":\"PHOTO\",\"fileId\":\"att-9\",\"aiGenerated\":false}"));

        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"object\":{}}")));
        QTest::qWait(50);
        QTest::mouseClick(page.inputBar()->attachButton(), Qt::LeftButton);
        QTRY_COMPARE(picks, 2);
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/attachment/upload")), 2);
        QTest::qWait(200);
        QCOMPARE(page.messages().size(), qsizetype(1));
        QCOMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/send")), 1);
    }

    void recordingAVoiceMessage() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"att-v\"}}")));
        TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c1"),
                                QStringLiteral("Ali"), m_services);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        TgChatInputBar* bar = page.inputBar();
        QCOMPARE(bar->actionIcon(), QStringLiteral("mic"));
        QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
        QVERIFY(bar->isRecording());
        QVERIFY(m_recorder && m_recorder->recording);
        QCOMPARE(m_recorder->settings.bitRate, 96000);
        QVERIFY(m_recorder->path.startsWith(m_folder->path() + QStringLiteral("/tg_rec_")));
        QVERIFY(m_recorder->path.endsWith(QStringLiteral(".m4a")));
        QVERIFY(!bar->attachButton()->isEnabled());
        QCOMPARE(bar->actionIcon(), QStringLiteral("stop"));
        QTest::mouseClick(bar->stopButton(), Qt::LeftButton);
        QTRY_COMPARE(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/tg/send")), 1);
        QVERIFY(!bar->isRecording());
        QCOMPARE(page.messages().at(0).type, std::optional<QString>(QStringLiteral("AUDIO")));
        QCOMPARE(lastBodyTo(m_fixture->server, QStringLiteral("/api/tg/send")),
                 QByteArray("{\"customerId\":\"c1\",\"type\":\"AUDIO\",\"fileId\":\"att-v\",\"aiGenerated\":false}"));
    }

    void deniedMicrophoneAndBlankTextSendNothing() {
        m_microphoneAllowed = false;
        int texts = 0;
        TgChatInputActions actions;
        actions.sendText = [&texts](QString) -> QCoro::Task<void> {
            ++texts;
            co_return;
        };
        TgChatInputBar bar(*m_fixture->tr, std::move(actions), m_services.audio.recorder, m_folder->path());
        bar.show();
        bar.field()->setPlainText(QStringLiteral("   "));
        QCOMPARE(bar.actionIcon(), QStringLiteral("mic"));
        QTest::keyClick(bar.field(), Qt::Key_Return);
        QCOMPARE(texts, 0);
        QTest::mouseClick(bar.actionButton(), Qt::LeftButton);
        QVERIFY(!bar.isRecording());
        QCOMPARE(m_recorder->permissionRequests, 1);
        QVERIFY(!m_recorder->recording);
    }

    void playingAVoiceMessageFromTheMessengersStore() {
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
            FakeResponse::json(200, QByteArray("{\"content\":[{\"id\":1,\"direction\":\"INBOUND\",\"type\":\"VOICE\","
                                               "\"fileId\":\"AwACAg-x\"}],\"totalPages\":1}")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages/file/"),
                                FakeResponse::text(200, "OggS", "audio/ogg"));
        TgTelegramChatPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), QStringLiteral("c1"),
                                QStringLiteral("Ali"), m_services);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        auto* play = page.findChild<QPushButton*>(QStringLiteral("tgBubblePlay"));
        QVERIFY(play && play->isEnabled());
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_COMPARE(m_player->played.size(), qsizetype(1));
        QVERIFY(m_player->played.at(0).endsWith(QStringLiteral("AwACAg-x.ogg")));
        QCOMPARE(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/tg/messages/file/b1/AwACAg-x")), 1);
        // Only web addresses leave the program.
        auto* open = page.findChild<QPushButton*>(QStringLiteral("tgBubbleOpen"));
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(m_opened.size(), qsizetype(1));
        QCOMPARE(m_opened.at(0).path(), QStringLiteral("/api/attachment/download/AwACAg-x"));
    }

    void bubbleMarks_data() {
        QTest::addColumn<bool>("outbound");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("mark");
        QTest::newRow("read") << true << "READ" << "done_all";
        QTest::newRow("sent") << true << "SENT" << "done";
        QTest::newRow("sending") << true << "SENDING" << "check";
        QTest::newRow("no status") << true << "" << "check";
        QTest::newRow("inbound") << false << "READ" << "";
    }
    void bubbleMarks() {
        QFETCH(bool, outbound);
        QFETCH(QString, status);
        QFETCH(QString, mark);
        TgBubbleContent content;
        content.outbound = outbound;
        content.type = QStringLiteral("TEXT");
        content.text = QStringLiteral("salom");
        content.status = status;
        std::unique_ptr<TgMessageBubble> bubble(bubbleOf(content));
        QCOMPARE(bubble->markIcon().value_or(QString()), mark);
        QCOMPARE(bubble->findChild<QLabel*>(QStringLiteral("tgBubbleTicks")) != nullptr, !mark.isEmpty());
        // Without a creation time the bubble shows the current time.
        QCOMPARE(bubble->timeText(), QDateTime::currentDateTime().toString(QStringLiteral("HH:mm")));
    }

    void voiceWithoutFileCannotBePlayedOrOpened() {
        TgBubbleContent content;
        content.type = QStringLiteral("VOICE");
        std::unique_ptr<TgMessageBubble> bubble(bubbleOf(content));
        auto* play = bubble->findChild<QPushButton*>(QStringLiteral("tgBubblePlay"));
        QVERIFY(play && !play->isEnabled());
        QVERIFY(!bubble->findChild<QPushButton*>(QStringLiteral("tgBubbleOpen")));
        content.type = QStringLiteral("STICKER");
        std::unique_ptr<TgMessageBubble> other(bubbleOf(content));
        QCOMPARE(other->findChild<QLabel*>(QStringLiteral("tgBubbleText"))->text(), QStringLiteral("—"));
    }

    void fileKindsInTheReadersLanguage_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("names");  // uz, ru, en
        QTest::newRow("document") << "DOCUMENT" << QStringList{"Hujjat", "Документ", "Document"};
        QTest::newRow("video") << "VIDEO" << QStringList{"Video", "Видео", "Video"};
    }
    void fileKindsInTheReadersLanguage() {
        QFETCH(QString, type);
        QFETCH(QStringList, names);
        TgBubbleContent content;
        content.type = type;
        content.fileUrl = QStringLiteral("http://127.0.0.1:9/api/attachment/download/f1");
        TgMessageBubble bubble(*m_fixture->tr, content, [] {}, {}, nullptr);
        auto* kind = bubble.findChild<QLabel*>(QStringLiteral("tgBubbleKind"));
        QVERIFY(kind);
        const QStringList languages{QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};
        for (qsizetype i = 0; i < languages.size(); ++i) {
            QVERIFY(m_fixture->tr->setLanguage(languages[i]));
            QCOMPARE(kind->text(), names[i]);
            // The word stands whole on its line whatever its length.
            QVERIFY(kind->sizeHint().width() >= kind->fontMetrics().horizontalAdvance(names[i]));
        }
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    // A long text wraps inside its bubble, at whatever width the list has, also when the history
    // came in while the page was hidden.
    void longTextsWrapInsideTheirBubbles() {
        const QString longText = QStringLiteral("Assalomu alaykum! Mahsulotlaringiz haqida batafsil ma'lumot bera "
                                                "olasizmi, narxlari va yetkazib berish shartlari qanday?");
        const boost::json::array content{boost::json::object{{"id", "1"}, {"direction", "INBOUND"}, {"type", "TEXT"},
                                                             {"text", longText.toStdString()}}};
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
            FakeResponse::json(200, boost::json::value(boost::json::object{{"content", content}, {"totalPages", 1}})));
        QWidget holder;
        auto* page = new TgTelegramChatPage(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                            QStringLiteral("c1"), QStringLiteral("Ali"), m_services, {}, &holder);
        QTRY_VERIFY(!page->isLoading());
        page->resize(900, 600);
        holder.resize(900, 600);
        holder.show();
        auto* bubble = page->findChild<TgMessageBubble*>();
        QVERIFY(bubble);
        auto* text = bubble->findChild<QLabel*>(QStringLiteral("tgBubbleText"));
        const auto fits = [&] {
            return text->geometry().right() < bubble->width() && text->height() >= text->heightForWidth(text->width());
        };
        QTRY_VERIFY(bubble->width() > 400);
        QVERIFY(fits());
        page->resize(320, 600);
        QTRY_VERIFY(bubble->width() <= 260);
        QTRY_VERIFY(fits());
        QVERIFY(text->height() > 2 * text->fontMetrics().height());
    }

    void customerBadgesSearchPagingAndLiveCounts() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/telegram/customers"),
                                [](const RecordedRequest& request) {
                                    const int page = request.queryValue(QStringLiteral("page")).toInt();
                                    const qint64 counts[] = {0, 1, 99, 100, 250};
                                    boost::json::array rows;
                                    for (int i = 0; i < 20; ++i) {
                                        boost::json::object row{{"name", "Mijoz " + std::to_string(page * 20 + i)},
                                                                {"phone", "+99890"},
                                                                {"unreadCount", i < 5 ? counts[i] : 0}};
                                        if (!(page == 0 && i == 5))
                                            row["id"] = "c" + std::to_string(page * 20 + i);
                                        rows.push_back(row);
                                    }
                                    return FakeResponse::json(
                                        200, boost::json::value(boost::json::object{{"content", rows}, {"totalPages", 3}}));
                                });
        TgTelegramCustomersPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), std::nullopt, false,
                                     m_services);
        page.resize(700, 600);
        page.show();
        QTRY_VERIFY(!page.isLoading() && !page.rows().isEmpty());
        QStringList badges;
        for (QLabel* badge : page.findChildren<QLabel*>(QStringLiteral("tgUnreadBadge")))
            badges.append(badge->text());
        QCOMPARE(badges, (QStringList{"1", "99", "99+", "99+"}));
        QCOMPARE(TgTelegramCustomersPage::_shortCount(99), QStringLiteral("99"));
        const QList<QPushButton*> chats = page.findChildren<QPushButton*>(QStringLiteral("tgCustomerChat"));
        QVERIFY(!chats.at(5)->isEnabled());
        QVERIFY(chats.at(4)->isEnabled());
        QTRY_COMPARE(subscribedTo(*m_stomp, QStringLiteral("/topic/tg/unread/b1")), 1);

        // A live count changes only its row; unknown customers and bad frames change nothing.
        m_stomp->pushMessage(QStringLiteral("/topic/tg/unread/b1"), "{\"customerId\":\"c0\",\"unread\":7}");
        QTRY_COMPARE(page.rows().at(0).unreadCount, qint64(7));
        m_stomp->pushMessage(QStringLiteral("/topic/tg/unread/b1"), "{\"customerId\":\"c1\"}");
        QTRY_COMPARE(page.rows().at(1).unreadCount, qint64(0));
        m_stomp->pushMessage(QStringLiteral("/topic/tg/unread/b1"), "{\"customerId\":\"c999\",\"unread\":3}");
        m_stomp->pushMessage(QStringLiteral("/topic/tg/unread/b1"), "{\"customerId\":\"c2\",\"unread\":\"x\"}");
        QTest::qWait(150);
        QCOMPARE(page.rows().at(2).unreadCount, qint64(99));
        QCOMPARE(page.rows().size(), qsizetype(20));

        // The end of the list brings the next pages, one at a time, until the last.
        QScrollBar* bar = page.list()->verticalScrollBar();
        const int firstExtent = bar->maximum();
        bar->setValue(firstExtent);
        QTRY_COMPARE(page.rows().size(), qsizetype(40));
        QTRY_VERIFY(!page.isLoadingMore() && bar->maximum() > firstExtent);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(page.rows().size(), qsizetype(60));
        QTRY_VERIFY(!page.findChild<QWidget*>(QStringLiteral("tgCustomersMore"))->isVisible());
        QCOMPARE(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/telegram/customers"), QStringLiteral("3")), 0);

        page.searchField()->setText(QStringLiteral("  Ali  "));
        QTest::keyClick(page.searchField(), Qt::Key_Return);
        QTRY_COMPARE(page.rows().size(), qsizetype(20));
        QTest::qWait(200);
        QCOMPARE(page.rows().size(), qsizetype(20));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("q")), QStringLiteral("Ali"));
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("0"));
    }

    // A refresh while a search is still out: only the newest answer fills the list.
    void newestCustomerAnswerWins() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/telegram/customers"),
                                [](const RecordedRequest& request) {
                                    const bool search = !request.queryValue(QStringLiteral("q")).isEmpty();
                                    const QByteArray body =
                                        search ? QByteArray("{\"content\":[{\"id\":\"old\",\"name\":\"Eski\"}]}")
                                               : QByteArray("{\"content\":[{\"id\":\"new\",\"name\":\"Yangi\"}]}");
                                    FakeResponse answer = FakeResponse::json(200, body);
                                    return search ? answer.withDelay(std::chrono::milliseconds(400)) : answer;
                                });
        TgTelegramCustomersPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), std::nullopt, false,
                                     m_services);
        QTRY_VERIFY(!page.isLoading());
        page._onSearchSubmit(QStringLiteral("Eski"));
        page._onSearchSubmit(QString());
        QTRY_COMPARE(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/telegram/customers")), 3);
        QTest::qWait(600);
        QCOMPARE(page.rows().size(), qsizetype(1));
        QCOMPARE(page.rows().at(0).id, std::optional<QString>(QStringLiteral("new")));
    }

    void closingAChatReloadsTheFirstPage() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/telegram/customers"),
                                FakeResponse::json(200, QByteArray("{\"content\":[{\"id\":\"c1\",\"name\":\"Ali\"}]}")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages"),
                                FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        TgTelegramCustomersPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), std::nullopt, false,
                                     m_services);
        page.show();
        QTRY_VERIFY(!page.isLoading() && !page.rows().isEmpty());
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("tgCustomerChat")), Qt::LeftButton);
        QVERIFY(page.chat());
        QCOMPARE(page.chat()->customerId(), QStringLiteral("c1"));
        QTRY_COMPARE(sendsTo(*m_stomp, QStringLiteral("/app/tg/presence/b1/c1"), "online"), 1);
        QTest::mouseClick(page.chat()->findChild<QToolButton*>(QStringLiteral("tgChatBack")), Qt::LeftButton);
        QTRY_VERIFY(!page.chat());
        QTRY_COMPARE(sendsTo(*m_stomp, QStringLiteral("/app/tg/presence/b1/c1"), "offline"), 1);
        QTRY_COMPARE(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/telegram/customers"), QStringLiteral("0")), 2);
    }

    void commentThreadsAndCollapsing() {
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/social/telegram/channels/posts/"),
            FakeResponse::json(200, QByteArray("{\"content\":[{\"commentId\":10,\"direction\":\"IN\",\"commentText\":\"Narxi?\"},"
                                               "{\"commentId\":11,\"direction\":\"OUT\",\"replyToCommentId\":10,"
                                               "\"commentText\":\"120 ming\"},"
                                               "{\"commentId\":12,\"direction\":\"IN\",\"replyToCommentId\":11}]}")));
        PostCommentsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("p1"));
        page.resize(700, 600);
        page.show();
        QTRY_COMPARE(page.cards().size(), qsizetype(1));
        QVERIFY(!page.hasMore());
        CommentThreadCard* card = page.cards().at(0);
        // A card laid into the shown list is shown on the next turn of the event loop.
        QTRY_VERIFY(card->isVisible());
        QVERIFY(card->badge());
        QCOMPARE(card->badge()->text(), QStringLiteral("Javoblar: 1"));
        QCOMPARE(card->badge()->iconName(), QStringLiteral("unfold_less"));
        const QList<QWidget*> replies = card->findChildren<QWidget*>(QStringLiteral("commentReply"));
        QCOMPARE(replies.size(), qsizetype(2));
        QCOMPARE(replies.at(0)->findChild<QLabel*>(QStringLiteral("commentQuote"))->toolTip(), QStringLiteral("Narxi?"));
        QCOMPARE(replies.at(1)->findChild<QLabel*>(QStringLiteral("commentText"))->text(), QStringLiteral("(media)"));
        QCOMPARE(replies.at(1)->property("indent").toInt(), 24);
        // Authors without a name are the bot or a reader, in the interface language, as the
        // badge and the text of a comment of media alone; all follow a change of language.
        const auto nameOf = [](QWidget* holder) {
            return holder->findChild<QLabel*>(QStringLiteral("commentName"))->text();
        };
        QCOMPARE(nameOf(replies.at(0)), QStringLiteral("Bot"));
        QCOMPARE(nameOf(replies.at(1)), QStringLiteral("Foydalanuvchi"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(card->badge()->findChild<QLabel*>(QStringLiteral("replyCountText"))->text(),
                 QStringLiteral("Ответы: 1"));
        QCOMPARE(nameOf(replies.at(0)), QStringLiteral("Бот"));
        QCOMPARE(nameOf(replies.at(1)), QStringLiteral("Пользователь"));
        QCOMPARE(replies.at(1)->findChild<QLabel*>(QStringLiteral("commentText"))->text(), QStringLiteral("(медиа)"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        auto* top = card->findChild<CommentBubble*>();
        QTest::mouseClick(top, Qt::LeftButton);
        QVERIFY(!card->expanded());
        QVERIFY(!card->replies()->isVisible());
        QCOMPARE(card->badge()->iconName(), QStringLiteral("unfold_more"));
        QTest::mouseClick(top, Qt::LeftButton);
        QVERIFY(card->replies()->isVisible());
        QCOMPARE(CommentBubble::bubbleWidth(100), 180);
        QCOMPARE(CommentBubble::bubbleWidth(1000), 560);
        QCOMPARE(CommentBubble::bubbleWidth(500), 410);
    }

    // The bot's bubbles are green, the readers' blue; the reply count is green while the replies
    // are open and blue while they are folded, and turns as it is toggled.
    void bubblesAndTheReplyCountTakeTheirColours() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto ground = [](QWidget* widget) {
            return widget->grab().toImage().pixelColor(widget->width() / 2, 1);
        };
        for (const auto& [bot, colour] : {std::pair{true, QColor(0xE8, 0xF5, 0xE9)}, {false, QColor(0xE3, 0xF2, 0xFD)}}) {
            CommentBubbleContent content;
            content.bot = bot;
            content.text = QStringLiteral("Narxi?");
            CommentBubble bubble(*m_fixture->tr, content, {});
            bubble.resize(400, 120);
            bubble.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bubble));
            auto* frame = bubble.findChild<QFrame*>(QStringLiteral("commentBubble"));
            const QImage drawn = frame->grab().toImage();
            QCOMPARE(drawn.pixelColor(frame->width() / 2, 0), bot ? QColor(0xA5, 0xD6, 0xA7) : QColor(0x90, 0xCA, 0xF9));
            QCOMPARE(drawn.pixelColor(frame->width() / 2, 4), colour);
        }
        ReplyCountBadge badge(*m_fixture->tr, 2, true);
        badge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&badge));
        QCOMPARE(ground(&badge), QColor(0xE8, 0xF5, 0xE9));
        badge.setExpanded(false);
        QCOMPARE(ground(&badge), QColor(0xE3, 0xF2, 0xFD));
        badge.setExpanded(true);
        QCOMPARE(ground(&badge), QColor(0xE8, 0xF5, 0xE9));
    }

    // A long quote stands in at most three lines inside its bubble, the last one ellipsised.
    void longQuotesKeepToThreeLines() {
        CommentBubbleContent content;
        content.bot = true;
        content.text = QStringLiteral("Albatta");
        QString quoted;
        for (int i = 0; i < 12; ++i)
            quoted += QStringLiteral("Narxi 185 000 so'm, Toshkent bo'ylab yetkazib berish bepul. ");
        content.quoted = quoted;
        CommentBubble bubble(*m_fixture->tr, content, {});
        bubble.resize(400, 200);
        bubble.show();
        auto* quote = bubble.findChild<QLabel*>(QStringLiteral("commentQuote"));
        QTRY_VERIFY(quote->text().contains(u'\n'));
        const QStringList lines = quote->text().split(u'\n');
        QCOMPARE(lines.size(), qsizetype(3));
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        for (const QString& line : lines)
            QVERIFY(quote->fontMetrics().horizontalAdvance(line) <= quote->contentsRect().width());
    }

    // A page that keeps failing is asked for again only after a growing pause.
    void failingCommentsPageBacksOff() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/social/telegram/channels/posts/"),
                                FakeResponse::json(404, QByteArray("{}")));
        PostCommentsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("p1"));
        page.resize(700, 600);
        page.show();
        QTRY_COMPARE(page.retryPause(), PostCommentsPage::kFirstRetryPause);
        // The failure is on the page, not a progress bar that never ends.
        auto* failure = page.findChild<QWidget*>(QStringLiteral("postCommentsFailure"));
        QVERIFY(failure->isVisible());
        QVERIFY(!page.findChild<QProgressBar*>(QStringLiteral("postCommentsProgress"))->isVisible());
        auto* failureText = page.findChild<QLabel*>(QStringLiteral("postCommentsFailureText"));
        QCOMPARE(failureText->text(), QStringLiteral("Izohlarni yuklab bo‘lmadi. Yaroqsiz javob: 404"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(failureText->text(), QStringLiteral("Не удалось загрузить комментарии. Неверный ответ: 404"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QTest::qWait(1500);
        QCOMPARE(m_fixture->server.requests().size(), qsizetype(1));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server.requests().size(), qsizetype(2), 3000);
        QTRY_COMPARE(page.retryPause(), PostCommentsPage::kFirstRetryPause * 2);
        QVERIFY(page.hasMore());
        QCOMPARE(page.page(), 0);
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/social/telegram/channels/posts/p1/comments"));
    }

    // Opened from the menu there is no post: nothing is asked for, and the page says where a
    // post is chosen rather than showing a refusal that no retry can mend.
    void withoutPostAsksNothing_data() {
        QTest::addColumn<QString>("postId");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("  ");
    }
    void withoutPostAsksNothing() {
        QFETCH(QString, postId);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/social/telegram/channels/posts/"),
                                FakeResponse::json(400, QByteArray("{}")));
        PostCommentsPage page(*m_fixture->client, *m_fixture->tr, postId);
        page.resize(700, 600);
        page.show();
        auto* hint = page.findChild<QLabel*>(QStringLiteral("postCommentsEmpty"));
        QTRY_VERIFY(hint->isVisible());
        QTest::qWait(200);
        QVERIFY(m_fixture->server.requests().isEmpty());
        QVERIFY(!page.isLoading() && !page.hasMore());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("postCommentsFailure"))->isVisible());
        QVERIFY(!page.findChild<QProgressBar*>(QStringLiteral("postCommentsProgress"))->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Izohlarni ko‘rish uchun «Telegram postlari» sahifasida postni tanlang"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(hint->text(), QStringLiteral("To see comments, choose a post on the Telegram posts page"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    // Retry asks at once; once the server answers, the failure gives way to the comments, or to
    // a line saying there are none.
    void retryAfterFailure_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("cards");
        QTest::newRow("comments") << QByteArray("{\"content\":[{\"commentId\":1,\"createdAt\":\"2026-12-07T09:05:00\"}]}")
                                  << 1;
        QTest::newRow("none") << QByteArray("{\"content\":[]}") << 0;
    }
    void retryAfterFailure() {
        QFETCH(QByteArray, answer);
        QFETCH(int, cards);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/social/telegram/channels/posts/"),
                                FakeResponse::json(500, QByteArray("{}")));
        PostCommentsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("p1"));
        page.resize(700, 600);
        page.show();
        auto* failure = page.findChild<QWidget*>(QStringLiteral("postCommentsFailure"));
        QTRY_VERIFY(failure->isVisible());
        auto* empty = page.findChild<QLabel*>(QStringLiteral("postCommentsEmpty"));
        QVERIFY(!empty->isVisible());
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/social/telegram/channels/posts/"),
                                FakeResponse::json(200, answer));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("postCommentsRetry")), Qt::LeftButton);
        QTRY_VERIFY(!page.isLoading() && !page.hasMore());
        QCOMPARE(m_fixture->server.requests().size(), qsizetype(2));
        QVERIFY(!failure->isVisible());
        QCOMPARE(page.cards().size(), qsizetype(cards));
        QCOMPARE(empty->isVisible(), cards == 0);
        if (cards == 1)
            QCOMPARE(page.cards().at(0)->findChild<QLabel*>(QStringLiteral("commentTime"))->text(),
                     QStringLiteral("07.12.2026 9:05"));
        else
            QCOMPARE(empty->text(), QStringLiteral("Bu postga hali izoh yozilmagan"));
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<testsupport::FakeStompServer> m_stomp;
    std::unique_ptr<QTemporaryDir> m_folder;
    TgChatPageServices m_services;
    FakeAudioRecorder* m_recorder = nullptr;
    FakeAudioPlayer* m_player = nullptr;
    bool m_microphoneAllowed = true;
    QList<QUrl> m_opened;
};

KAVSAR_TEST_MAIN(TestMessengerChatPages)
#include "test_messenger_chat_pages.moc"
