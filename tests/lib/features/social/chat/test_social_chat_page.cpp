// The social inbox.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/stomp/fake_stomp_server.h"

#include "features/social/chat/view/social_chat_page.h"
#include "features/social/common/reload_coalescer.h"
#include "features/social/common/social_picture.h"
#include "kit/images/remote/scaled_image_cache.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

QByteArray inboxJson(QByteArray text) {
    return text.replace('\'', '"');
}

const char* const kInboxTwo =
    "{'content':[{'id':'c1','platform':'INSTAGRAM','externalUserId':'u1','username':'ali_99',"
    "'displayName':'Ali','lastMessage':'Salom','unreadCount':2},"
    "{'id':'c2','platform':'INSTAGRAM','externalUserId':'+998 90 111','displayName':'O‘g‘il',"
    "'lastMessage':'Narxi?'}],'last':true}";

const char* const kInboxMessages =
    "[{'id':'m1','conversationId':'c1','direction':'IN','text':'Salom'},"
    "{'id':'m2','conversationId':'c1','direction':'OUT','text':'Assalomu alaykum'}]";

int listRequests(const FakeHttpServer& server) {
    int count = 0;
    for (const auto& request : server.requests())
        count += request.path == QLatin1String("/api/social/chats") ? 1 : 0;
    return count;
}

}  // namespace

class TestSocialChatPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-s"));
        m_stomp = std::make_unique<testsupport::FakeStompServer>();
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats"), FakeResponse::json(200, inboxJson(kInboxTwo)));
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats/c1/messages"),
                             FakeResponse::json(200, inboxJson(kInboxMessages)));
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats/c2/messages"),
                             FakeResponse::json(200, QByteArray("[]")));
    }
    void cleanup() {
        m_page.reset();
        m_stomp.reset();
        m_channels.reset();
        m_fixture.reset();
    }

    void searchForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");
        QTest::newRow("plus kept") << "+998 90"
                                   << "+998 90";
        QTest::newRow("apostrophes") << "O‘g‘il"
                                     << "o g il";
        QTest::newRow("cyrillic") << "  Қўшиқ, ҲАЁТ!! "
                                  << "қўшиқ ҳаёт";
        QTest::newRow("runs") << "a--b\t\tc"
                              << "a b c";
    }
    void searchForms() {
        QFETCH(QString, text);
        QTEST(normalizeSocialSearch(text), "normal");
    }

    void profileAddresses() {
        SocialConversationItem item;
        item.platform = QStringLiteral("instagram");
        item.username = QStringLiteral(" ali ");
        QCOMPARE(conversationProfileAddress(item), QStringLiteral("https://www.instagram.com/ali"));
        item.platform = QStringLiteral("FACEBOOK");
        QCOMPARE(conversationProfileAddress(item), QString());
        item.profileUrl = QStringLiteral(" https://fb.com/x ");
        QCOMPARE(conversationProfileAddress(item), QStringLiteral("https://fb.com/x"));
    }

    void timeTexts() {
        const QDateTime now(QDate(2026, 5, 4), QTime(12, 0));
        QCOMPARE(socialTimeText(std::nullopt, now), QString());
        QCOMPARE(socialTimeText(QDateTime(QDate(2026, 5, 4), QTime(9, 5)), now), QStringLiteral("09:05"));
        QCOMPARE(socialTimeText(QDateTime(QDate(2026, 5, 3), QTime(23, 7)), now), QStringLiteral("05-03 23:07"));
    }

    void theWideFormOpensTheFirstConversation() {
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        QCOMPARE(m_page->selected()->id, QStringLiteral("c1"));
        QCOMPARE(tiles().size(), 2);
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("socialChatTitle"))->isVisible());
        QCOMPARE(bubbles().size(), 2);
        QVERIFY(bubbles().at(1)->property("outgoing").toBool());
        const auto first = m_fixture->server.requests().first();
        QCOMPARE(first.header("Authorization"), QByteArray("Bearer tok-s"));
        QCOMPARE(first.rawQuery, QByteArray("businessId=biz&page=0&size=50&platform=INSTAGRAM"));
    }

    // The header's actions are drawn icons that say what they do, in the interface language.
    void headerActionsSayWhatTheyDo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("en");
        QTest::newRow("list refresh") << "socialListRefresh"
                                      << "Yangilash"
                                      << "Refresh";
        QTest::newRow("chat reload") << "socialChatReload"
                                     << "Yangilash"
                                     << "Refresh";
        QTest::newRow("profile") << "socialChatProfile"
                                 << "Profilni ochish"
                                 << "Open the profile";
    }
    void headerActionsSayWhatTheyDo() {
        QFETCH(QString, button);
        QFETCH(QString, uz);
        QFETCH(QString, en);
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        auto* action = m_page->findChild<QToolButton*>(button);
        QVERIFY(action);
        QVERIFY(!action->icon().isNull());
        QVERIFY(action->text().isEmpty());
        QCOMPARE(action->toolTip(), uz);
        const auto back = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(action->toolTip(), en);
    }

    void anEmptyInboxSaysSo() {
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats"),
                             FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        open(1000);
        QTRY_VERIFY(m_page->findChild<QLabel*>(QStringLiteral("socialChatEmpty")));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("socialChatPickHint"))->isVisible());
    }

    void aSearchFiltersAndKeepsTheSelection() {
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("socialChatSearch"));
        search->setText(QStringLiteral("+998 90"));
        QCOMPARE(tiles().size(), 1);
        QCOMPARE(tiles().first()->property("conversationId").toString(), QStringLiteral("c2"));
        search->setText(QStringLiteral("o'g'il"));
        QCOMPARE(tiles().size(), 1);
        search->setText(QStringLiteral("zzz"));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("socialChatNoMatch")));
        QCOMPARE(m_page->selected()->id, QStringLiteral("c1"));
        QCOMPARE(bubbles().size(), 2);
    }

    void theNarrowFormShowsOnePane() {
        open(500);
        QTRY_COMPARE(m_page->messages().size(), 2);
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("socialConversationPane"))->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("socialChatPane"))->isVisible());
        QTest::mouseClick(tiles().at(1), Qt::LeftButton);
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("socialChatPane"))->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("socialConversationPane"))->isVisible());
        m_page->findChild<QToolButton*>(QStringLiteral("socialChatBack"))->click();
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("socialConversationPane"))->isVisible());
        QTRY_COMPARE(m_page->selected()->id, QStringLiteral("c2"));
        QTRY_VERIFY(tiles().at(1)->property("selected").toBool());
    }

    void aReplyIsSentAndBlankOnesAreNot() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/chats/c1/send"),
                             FakeResponse::json(200, QByteArray("{}")));
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        auto* reply = m_page->findChild<QPlainTextEdit*>(QStringLiteral("socialReplyField"));
        reply->setPlainText(QStringLiteral("   "));
        m_page->findChild<QPushButton*>(QStringLiteral("socialSendButton"))->click();
        QTest::qWait(100);
        for (const auto& request : m_fixture->server.requests())
            QVERIFY(request.method != "POST");
        reply->setPlainText(QStringLiteral("  Bor \n"));
        m_page->findChild<QPushButton*>(QStringLiteral("socialSendButton"))->click();
        QTRY_VERIFY(reply->toPlainText().isEmpty());
        const auto sent = m_fixture->server.requests();
        bool found = false;
        for (const auto& request : sent)
            found = found || (request.method == "POST" && request.body.contains("\"message\":\"Bor\""));
        QVERIFY(found);
    }

    void aRefusedReplyIsAFailureAndKeepsItsText() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/chats/c1/send"),
                             FakeResponse::json(201, QByteArray("{}")));
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        auto* reply = m_page->findChild<QPlainTextEdit*>(QStringLiteral("socialReplyField"));
        reply->setPlainText(QStringLiteral("Bor"));
        m_page->findChild<QPushButton*>(QStringLiteral("socialSendButton"))->click();
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialSendFailedTitle")));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("socialSendFailedTitle"))->text(),
                 QStringLiteral("Xabar yuborilmadi"));
        QCOMPARE(reply->toPlainText(), QStringLiteral("Bor"));
    }

    // The pane tells why in the server's words or the status, never with the body.
    void aFailedListShowsItsTextInTheChatPane_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("reason");
        const QByteArray json = "application/json";
        QTest::newRow("500 of no JSON") << 500 << QByteArray("oops") << json << "500";
        QTest::newRow("403 with the real answer's body")
            << 403 << QByteArray(R"({"content":[{"id":"c9","customerName":"Aziza"}]})") << json << "403";
        QTest::newRow("500 with a stack trace")
            << 500 << QByteArray(R"j({"error":"Internal","trace":"java.lang.NullPointerException\n\tat x(X.java:1)"})j")
            << json << "500";
        QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                                 << QByteArray("text/html") << "Server bilan aloqa yo‘q";
    }
    void aFailedListShowsItsTextInTheChatPane() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, reason);
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats"), FakeResponse::text(status, body, contentType));
        open(1000);
        auto* error = m_page->findChild<QLabel*>(QStringLiteral("socialChatError"));
        QTRY_VERIFY(error->isVisible());
        QVERIFY2(error->text().endsWith(reason), qPrintable(error->text()));
        // Said as a failed read, never as a bare status that reads like the page's data.
        QVERIFY2(error->text().startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(error->text()));
        for (const char* piece : {"Aziza", "java", "html", "{"})
            QVERIFY2(!error->text().contains(QLatin1String(piece)), qPrintable(error->text()));
        QVERIFY(m_page->conversations().isEmpty());
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats"),
                             FakeResponse::json(200, inboxJson(kInboxTwo)));
        auto* retry = m_page->findChild<QPushButton*>(QStringLiteral("socialChatRetry"));
        QVERIFY(retry && retry->isVisible());
        retry->click();
        QTRY_COMPARE(m_page->conversations().size(), 2);
    }

    void liveFramesAreTakenOnceAndCoalesced() {
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        QTRY_COMPARE(m_stomp->frames(QStringLiteral("SUBSCRIBE")).size(), 2);
        const auto connects = m_stomp->frames(QStringLiteral("CONNECT"));
        QCOMPARE(connects.first().header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-s"));
        QCOMPARE(connects.first().header(QStringLiteral("heart-beat")), QStringLiteral("10000,10000"));
        QCOMPARE(m_stomp->frames(QStringLiteral("SUBSCRIBE")).first().header(QStringLiteral("destination")),
                 QStringLiteral("/topic/social-chat/biz/INSTAGRAM"));
        QCOMPARE(m_stomp->handshakes().first().rawHeader("Authorization"), QByteArray("Bearer tok-s"));
        QTRY_COMPARE(m_fixture->server.requestCount(), 3);  // list, messages, the list again
        QTest::qWait(50);
        const int before = listRequests(m_fixture->server);

        // A message loaded with the conversation causes nothing, not even a list reload.
        m_stomp->pushMessage(QStringLiteral("/topic/social-chat/biz/INSTAGRAM"),
                             inboxJson("{'id':'m1','conversationId':'c1','text':'Salom'}"));
        QTest::qWait(150);
        QCOMPARE(listRequests(m_fixture->server), before);

        // A new one of the open conversation is appended once, however often it comes.
        for (int i = 0; i < 3; ++i)
            m_stomp->pushMessage(QStringLiteral("/topic/social-chat/biz/INSTAGRAM"),
                                 inboxJson("{'id':'m3','conversationId':'c1','direction':'IN','text':'Yangi'}"));
        QTRY_COMPARE(m_page->messages().size(), 3);
        QTRY_COMPARE(bubbles().size(), 3);
        QTest::qWait(150);
        QCOMPARE(m_page->messages().size(), 3);
        QVERIFY(listRequests(m_fixture->server) <= before + 2);

        // 1,000 frames cause at most 2 list requests.
        m_fixture->server.holdAnswers(true);
        const int burstStart = listRequests(m_fixture->server);
        for (int i = 0; i < 1000; ++i)
            m_page->takeMessageFrame(inboxJson("{'id':'b" + QByteArray::number(i) + "','conversationId':'c2'}"));
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTest::qWait(300);
        m_fixture->server.releaseHeldAnswers();
        QTest::qWait(300);
        QVERIFY2(listRequests(m_fixture->server) - burstStart <= 2,
                 qPrintable(QString::number(listRequests(m_fixture->server) - burstStart)));
        QVERIFY(listRequests(m_fixture->server) - burstStart >= 1);
        QCOMPARE(m_page->messages().size(), 3);  // another conversation's messages are not appended
    }

    void aConversationFrameGoesToTheTop() {
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        m_page->takeConversationFrame(
            inboxJson("{'id':'c9','platform':'INSTAGRAM','externalUserId':'u9','displayName':'Vali'}"));
        QCOMPARE(m_page->conversations().first().id, QStringLiteral("c9"));
        m_page->takeConversationFrame(
            inboxJson("{'id':'c1','platform':'INSTAGRAM','externalUserId':'u1','displayName':'Ali B'}"));
        QCOMPARE(m_page->conversations().first().id, QStringLiteral("c1"));
        QCOMPARE(m_page->conversations().size(), 3);
        QCOMPARE(m_page->selected()->displayName.value_or(QString()), QStringLiteral("Ali B"));
        m_page->takeConversationFrame("[1]");
        m_page->takeConversationFrame("");
        QCOMPARE(m_page->conversations().size(), 3);
    }

    void profilesOpenOnlyWebAddresses() {
        QStringList opened;
        m_channels->registerHandler(QString::fromLatin1(platform_channels::kUrlLauncher),
                                    [&opened](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                        opened << call.arguments.toMap().value(QStringLiteral("url")).toString();
                                        co_return true;
                                    });
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        SocialConversationItem item = m_page->selected().value();
        m_page->openProfile(item);
        QTRY_COMPARE(opened, QStringList{QStringLiteral("https://www.instagram.com/ali_99")});
        item.profileUrl = QStringLiteral("file:///etc/passwd");
        m_page->openProfile(item);
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialProfileMissingTitle")));
        QCOMPARE(opened.size(), 1);
        item.profileUrl.reset();
        item.platform = QStringLiteral("FACEBOOK");
        m_page->openProfile(item);
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("socialProfileMissingText"))->text(),
                 QStringLiteral("User ID: u1"));
    }

    // A customer's picture is the avatar, cut to a circle; one that cannot be had leaves the letter.
    // A tap on an avatar opens that customer's profile and leaves the open conversation as it is.
    void avatarsShowTheCustomersPictures() {
        FakeHttpServer pictures;
        QVERIFY(pictures.listen());
        QImage face(120, 160, QImage::Format_RGB32);
        face.fill(QColor(0x16, 0xA3, 0x4A));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        pictures.on("GET", QStringLiteral("/ali.png"), FakeResponse::text(200, png, "image/png"));
        QByteArray inbox(kInboxTwo);
        inbox.replace("'username':'ali_99',", "'username':'ali_99','profilePicture':' " +
                                                  pictures.url(QStringLiteral("/ali.png")).toString().toUtf8() + " ',");
        inbox.replace("'displayName':'O‘g‘il',", "'displayName':'O‘g‘il','profilePicture':'" +
                                                     pictures.url(QStringLiteral("/gone.png")).toString().toUtf8() +
                                                     "',");
        m_fixture->server.on("GET", QStringLiteral("/api/social/chats"), FakeResponse::json(200, inboxJson(inbox)));
        QStringList opened;
        m_channels->registerHandler(QString::fromLatin1(platform_channels::kUrlLauncher),
                                    [&opened](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                        opened << call.arguments.toMap().value(QStringLiteral("url")).toString();
                                        co_return true;
                                    });
        open(1000);
        QTRY_COMPARE(m_page->messages().size(), 2);
        const auto avatarOf = [this](const char* id) -> SocialPicture* {
            for (QWidget* tile : tiles())
                if (tile->property("conversationId").toString() == QLatin1String(id))
                    return tile->findChild<SocialPicture*>(QStringLiteral("socialAvatar"));
            return nullptr;
        };
        QTRY_COMPARE(avatarOf("c1")->state(), SocialPicture::State::shown);
        // Decoded to cover the 40 × 40 circle.
        QCOMPARE(avatarOf("c1")->image().size(),
                 ScaledImageCache::coverSize(QSize(120, 160), QSize(40, 40) * avatarOf("c1")->devicePixelRatioF()));
        QTRY_COMPARE(avatarOf("c2")->state(), SocialPicture::State::failed);
        auto* header = m_page->findChild<SocialPicture*>(QStringLiteral("socialChatAvatar"));
        QVERIFY(header);
        QTRY_COMPARE(header->state(), SocialPicture::State::shown);
        for (const RecordedRequest& request : pictures.requests())
            QVERIFY(!request.hasHeader("Authorization"));

        QTest::mouseClick(avatarOf("c2"), Qt::LeftButton);
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialProfileMissingText")));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("socialProfileMissingText"))->text(),
                 QStringLiteral("User ID: +998 90 111"));
        QCOMPARE(m_page->selected()->id, QStringLiteral("c1"));
        QTest::mouseClick(header, Qt::LeftButton);
        QTRY_COMPARE(opened, QStringList{QStringLiteral("https://www.instagram.com/ali_99")});
    }

    void theCoalescerRunsOneAndQueuesOne() {
        int started = 0;
        int finished = 0;
        QObject owner;
        auto* coalescer = new ReloadCoalescer(
            [&]() -> QCoro::Task<void> {
                ++started;
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(20);
                co_await timer;
                ++finished;
            },
            &owner);
        for (int i = 0; i < 50; ++i)
            coalescer->request();
        QCOMPARE(started, 1);
        QVERIFY(coalescer->queued());
        QTRY_VERIFY(!coalescer->running());
        QCOMPARE(started, 2);
        QCOMPARE(finished, 2);
    }

private:
    void open(int width) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, 700);
        m_page =
            std::make_unique<SocialChatPage>(*m_fixture->client, *m_fixture->tr, *m_channels, QStringLiteral("biz"),
                                             QStringLiteral("INSTAGRAM"), m_stomp->url(), m_window.get());
        m_page->resize(width, 700);
        m_window->show();
        m_page->show();
    }
    QList<QWidget*> tiles() const {
        QList<QWidget*> shown;
        for (QWidget* tile : m_page->findChildren<QWidget*>(QStringLiteral("socialConversationTile")))
            shown << tile;
        return shown;
    }
    QList<QWidget*> bubbles() const { return m_page->findChildren<QWidget*>(QStringLiteral("socialMessageBubble")); }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<testsupport::FakeStompServer> m_stomp;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SocialChatPage> m_page;
};

KAVSAR_TEST_MAIN(TestSocialChatPage)
#include "test_social_chat_page.moc"
