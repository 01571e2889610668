#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"
#include "tests/support/stomp/fake_stomp_server.h"

#include "features/chat/room/chat_room_screen.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/widgets/chat_input_widget.h"
#include "toolkit/json/json.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::chat;
using namespace kavsar::testing;

namespace {

template <typename Run>
QString roomsFailureOf(Run run) {
    try {
        runTask(run());
    } catch (const std::exception& error) {
        return failureText(error);
    }
    return {};
}

int subscriptionsTo(const testsupport::FakeStompServer& stomp, const QString& destination) {
    int count = 0;
    for (const toolkit::stomp::StompFrame& frame : stomp.frames(QStringLiteral("SUBSCRIBE")))
        count += frame.header(QStringLiteral("destination")) == destination ? 1 : 0;
    return count;
}

const char* const kRoomsEcho =
    "{\"id\":\"s1\",\"chatRoomId\":\"r1\",\"senderId\":\"me\",\"message\":\"salom\",\"createdAt\":%1}";

}  // namespace

class TestChatRooms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-chat"));
        m_fixture->setSession(QStringLiteral("biz"), QStringLiteral("me"), {});
        kavsar::UserModel user;
        user.username = QStringLiteral("me_user");
        runTask(m_fixture->userStorage->setUser(user));
        m_stomp = std::make_unique<testsupport::FakeStompServer>();
    }
    void cleanup() {
        m_stomp.reset();
        m_fixture.reset();
    }

    void requestsAndRefusals_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("send refused") << 0 << 404 << QByteArray("{}") << "Xabar yuborishda xatolik yuz berdi: Xabar yuborishda xato: 404";
        QTest::newRow("send answered by a list")
            << 0 << 200 << QByteArray("[]")
            << "Xabar yuborishda xatolik yuz berdi: Xabar yuborildi, lekin serverdan noto‘g‘ri formatda javob keldi";
        QTest::newRow("roles not successful") << 1 << 200 << QByteArray("{\"success\":false}")
                                              << "Lavozimlarni olishda xato: 200";
        QTest::newRow("private room with message") << 2 << 400 << QByteArray("{\"message\":\"yo'q\"}")
                                                   << "Chat xonasi yaratishda xato: Chat xonasi yaratishda xato: yo'q";
        QTest::newRow("private room created") << 2 << 200 << QByteArray("{\"id\":\"r9\"}") << "";
    }
    void requestsAndRefusals() {
        QFETCH(int, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/"), FakeResponse::json(status, answer));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/"), FakeResponse::json(status, answer));
        ChatService service(*m_fixture->client, m_stomp->url());
        const QString got = roomsFailureOf([&]() -> QCoro::Task<void> {
            if (operation == 0) {
                QCoro::Task<boost::json::object> sending = service.sendMessage(
                    MessageDto{QStringLiteral("r1"), QStringLiteral("me"), QStringLiteral("hi"), kTextMessage, {}});
                co_await sending;
            } else if (operation == 1) {
                QCoro::Task<QList<RoleModel>> reading = service.getRolesByBusiness(QStringLiteral("biz"));
                co_await reading;
            } else {
                QCoro::Task<ChatRoom> opening =
                    service.createPrivateChat(QStringLiteral("me"), QStringLiteral("you"), QStringLiteral("biz"));
                co_await opening;
            }
        });
        QCOMPARE(got, failure);
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-chat"));
        if (operation == 2) {
            // Three ids as the query of an empty POST, not as a body.
            QCOMPARE(sent.queryValue(QStringLiteral("user1Id")), QStringLiteral("me"));
            QCOMPARE(sent.queryValue(QStringLiteral("user2Id")), QStringLiteral("you"));
            QCOMPARE(sent.queryValue(QStringLiteral("businessId")), QStringLiteral("biz"));
            QVERIFY(sent.body.isEmpty());
        }
    }

    void groupBodyAlwaysSendsNullBranch() {
        m_fixture->server.on("POST", QStringLiteral("/api/chat/group/advanced"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"g1\",\"isGroup\":true}")));
        ChatService service(*m_fixture->client, m_stomp->url());
        const QString failure = roomsFailureOf([&]() -> QCoro::Task<void> {
            QCoro::Task<ChatRoom> creating = service.createAdvancedGroupChat(
                QStringLiteral("biz"), QStringLiteral("Sotuv"), true, {}, {QStringLiteral("u2")});
            co_await creating;
        });
        QCOMPARE(failure, QString());
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"businessId\":\"biz\",\"branchId\":null,\"groupName\":\"Sotuv\","
                            "\"includeAllBusinessUsers\":true,\"userIds\":[\"u2\"],\"roleIds\":[]}"));
    }

    void privateRoomLiveTypingSeenAndOwnMessageOnce() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/r1"),
                                FakeResponse::json(200, QByteArray("[]")));
        const qint64 sentAt = QDateTime::currentMSecsSinceEpoch();
        // The server confirms the message after its broadcast has already arrived.
        m_fixture->server.on("POST", QStringLiteral("/api/chat/send"),
                             FakeResponse::json(200, QString::fromLatin1(kRoomsEcho).arg(sentAt).toUtf8())
                                 .withDelay(std::chrono::milliseconds(400)));
        RoomServices services;
        services.liveEndpoint = m_stomp->url();
        services.audio.recorder = [] { return std::make_unique<FakeAudioRecorder>(); };
        services.audio.player = [] { return std::make_unique<FakeAudioPlayer>(); };
        chat::UserModel partner;
        partner.id = QStringLiteral("p1");
        partner.firstName = QStringLiteral("Ali");
        ChatScreen screen(*m_fixture->client, *m_fixture->tr, QStringLiteral("r1"), partner, services);
        screen.show();
        QSignalSpy ready(&screen, &ChatRoomScreen::liveReady);
        QVERIFY(ready.wait(5000));
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QCOMPARE(screen.title(), QStringLiteral("Ali"));
        QTRY_COMPARE(subscriptionsTo(*m_stomp, QStringLiteral("/topic/chat/r1")), 1);
        QTRY_COMPARE(subscriptionsTo(*m_stomp, QStringLiteral("/topic/chat/r1/typing")), 1);
        QTRY_COMPARE(subscriptionsTo(*m_stomp, QStringLiteral("/topic/chat/r1/seen")), 1);
        // The token travels in the handshake only.
        QCOMPARE(m_stomp->handshakes().constLast().rawHeader("Authorization"), QByteArray("Bearer tok-chat"));
        QVERIFY(!m_stomp->frames(QStringLiteral("CONNECT")).constLast().hasHeader(QStringLiteral("Authorization")));

        m_stomp->pushMessage(QStringLiteral("/topic/chat/r1/typing"), "me_user");
        QTest::qWait(200);
        QVERIFY(!screen.typingName());
        m_stomp->pushMessage(QStringLiteral("/topic/chat/r1/typing"), "ali");
        QTRY_COMPARE(screen.typingName().value_or(QString()), QStringLiteral("ali"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.typingName(), 3000);

        screen.input()->field()->setText(QStringLiteral("  salom  "));
        screen._onSendMessage();
        QCOMPARE(screen.messages().size(), 1);
        QVERIFY(screen.messages().at(0).isPending);
        QCOMPARE(screen.input()->field()->text(), QString());
        m_stomp->pushMessage(QStringLiteral("/topic/chat/r1"), QString::fromLatin1(kRoomsEcho).arg(sentAt).toUtf8());
        QTRY_VERIFY(!screen.messages().at(0).isTemporary());
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->server.requestCount() >= 3, 3000);
        QTest::qWait(600);
        QCOMPARE(screen.messages().size(), 1);
        QCOMPARE(screen.messages().at(0).id, QStringLiteral("s1"));
        QVERIFY(!screen.messages().at(0).isPending);
        QVERIFY(!screen.messages().at(0).hasError);

        m_stomp->pushMessage(QStringLiteral("/topic/chat/r1/seen"), "p1");
        QTRY_COMPARE(screen.messages().at(0).seenByUserIds, QStringList{QStringLiteral("p1")});
        m_stomp->pushMessage(QStringLiteral("/topic/chat/r1"), "[1,2]");
        m_stomp->pushMessage(QStringLiteral("/topic/chat/r1"), "");
        QTest::qWait(200);
        QCOMPARE(screen.messages().size(), 1);
    }

    void groupRoomListsOwnTextOnlyWhenBroadcastAndResubscribes() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/g1"),
                                FakeResponse::json(200, QByteArray("[]")));
        m_fixture->server.on("POST", QStringLiteral("/api/chat/send"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"m1\"}")));
        RoomServices services;
        services.liveEndpoint = m_stomp->url();
        ChatGroupScreen screen(*m_fixture->client, *m_fixture->tr, QStringLiteral("g1"), QStringLiteral("Sotuv"),
                               services);
        QSignalSpy ready(&screen, &ChatRoomScreen::liveReady);
        QVERIFY(ready.wait(5000));
        screen.input()->field()->setText(QStringLiteral("hammaga"));
        screen._onSendMessage();
        QTRY_COMPARE(screen.input()->field()->text(), QString());
        QVERIFY(screen.messages().isEmpty());
        const QByteArray echo = "{\"id\":\"m1\",\"chatRoomId\":\"g1\",\"senderId\":\"me\",\"message\":\"hammaga\"}";
        m_stomp->pushMessage(QStringLiteral("/topic/chat/g1"), echo);
        m_stomp->pushMessage(QStringLiteral("/topic/chat/g1"), echo);
        QTRY_COMPARE(screen.messages().size(), 1);
        QTest::qWait(200);
        QCOMPARE(screen.messages().size(), 1);

        // A lost connection comes back after the reconnect delay with the same subscriptions.
        m_stomp->dropAll();
        QTRY_VERIFY_WITH_TIMEOUT(subscriptionsTo(*m_stomp, QStringLiteral("/topic/chat/g1")) == 2, 9000);
        QTRY_COMPARE(subscriptionsTo(*m_stomp, QStringLiteral("/topic/chat/g1/typing")), 2);
        QTRY_COMPARE(subscriptionsTo(*m_stomp, QStringLiteral("/topic/chat/g1/seen")), 2);
        m_stomp->pushMessage(QStringLiteral("/topic/chat/g1"),
                             "{\"id\":\"m2\",\"chatRoomId\":\"g1\",\"senderId\":\"u2\",\"message\":\"ok\"}");
        QTRY_COMPARE(screen.messages().size(), 2);
    }

    void pictureWithoutAttachmentIdShowsFailure() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/g2"),
                                FakeResponse::json(200, QByteArray("[]")));
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"object\":{}}")));
        const QString picture = m_fixture->filePath(QStringLiteral("picture.png"));
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("png");
        }
        RoomServices services;
        services.liveEndpoint = m_stomp->url();
        services.pickImage = [picture](QWidget*) -> QCoro::Task<std::optional<QFileInfo>> {
            co_return QFileInfo(picture);
        };
        QWidget window;
        window.resize(600, 500);
        auto* screen = new ChatGroupScreen(*m_fixture->client, *m_fixture->tr, QStringLiteral("g2"),
                                           QStringLiteral("G"), services, &window);
        window.show();
        QSignalSpy ready(screen, &ChatRoomScreen::liveReady);
        QVERIFY(ready.wait(5000));
        screen->pickImageAndSend();
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("chatErrorBar")) != nullptr);
        QTest::qWait(200);
        // Nothing was sent as a message without its picture.
        for (const RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(!request.path.endsWith(QStringLiteral("chat/send")));
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<testsupport::FakeStompServer> m_stomp;
};

KAVSAR_TEST_MAIN(TestChatRooms)
#include "test_chat_rooms.moc"
