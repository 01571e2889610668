#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"
#include "tests/support/stomp/fake_stomp_server.h"

#include "features/chat/faq/faq.h"
#include "features/chat/room/chat_room_screen.h"
#include "features/chat/rooms/chat_rooms.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/widgets/chat_input_widget.h"
#include "kit/style/error_and_retry.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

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

QByteArray storedMessage(const QString& id, const QString& roomId, const QString& senderId, const QString& text,
                         qint64 createdAt) {
    return QStringLiteral(R"({"id":"%1","chatRoomId":"%2","senderId":"%3","message":"%4","createdAt":%5})")
        .arg(id, roomId, senderId, text)
        .arg(createdAt)
        .toUtf8();
}

QStringList idsOf(const QList<ChatMessage>& messages) {
    QStringList ids;
    for (const ChatMessage& message : messages)
        ids << message.id;
    return ids;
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
        QTest::newRow("send refused") << 0 << 404 << QByteArray("{}")
                                      << "Xabar yuborishda xatolik yuz berdi: Xabar yuborishda xato: 404";
        QTest::newRow("send answered by a list")
            << 0 << 200 << QByteArray("[]")
            << "Xabar yuborishda xatolik yuz berdi: Xabar yuborildi, lekin serverdan noto‘g‘ri formatda javob keldi";
        QTest::newRow("roles not successful")
            << 1 << 200 << QByteArray("{\"success\":false}") << "Lavozimlarni olishda xato: 200";
        QTest::newRow("private room with message") << 2 << 400 << QByteArray("{\"message\":\"yo'q\"}")
                                                   << "Chat xonasi yaratishda xato: Chat xonasi yaratishda xato: yo'q";
        QTest::newRow("private room created") << 2 << 200 << QByteArray("{\"id\":\"r9\"}") << "";
        // A server error is told by its status, not in the client's own words.
        QTest::newRow("roles on a server error") << 1 << 503 << QByteArray("{}") << "503";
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

    // While the live connection is down another user writes (and, in some rows, the user
    // sends through the REST server, whose broadcast is missed too). Once the connection is back
    // the open room lists everything once, in the chat order, and the group rooms' list reads
    // its unread counts again.
    void aReconnectedRoomReadsWhatItMissed_data() {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("ownWhileDown");
        QTest::newRow("private room") << false << false;
        QTest::newRow("private room, own message sent meanwhile") << false << true;
        QTest::newRow("group room in its list") << true << false;
        QTest::newRow("group room in its list, own message sent meanwhile") << true << true;
    }
    void aReconnectedRoomReadsWhatItMissed() {
        QFETCH(bool, group);
        QFETCH(bool, ownWhileDown);
        const QString roomId = group ? QStringLiteral("g7") : QStringLiteral("r7");
        const QString topic = QStringLiteral("/topic/chat/") + roomId;
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - 10 * 60000;
        QList<QByteArray> stored{storedMessage(QStringLiteral("m1"), roomId, QStringLiteral("u2"),
                                               QStringLiteral("birinchi"), start)};
        int unread = 0;
        // Slow enough that a message broadcast right after the reconnection arrives before it.
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/") + roomId,
                                [&stored](const RecordedRequest&) {
                                    return FakeResponse::json(200, '[' + stored.join(',') + ']')
                                        .withDelay(std::chrono::milliseconds(300));
                                });
        m_fixture->server.on("GET", QStringLiteral("/api/chat/rooms"), [&unread, &roomId](const RecordedRequest&) {
            return FakeResponse::json(
                200, QStringLiteral(R"([{"id":"%1","name":"Sotuv","group":true,"unreadCount":%2}])")
                         .arg(roomId)
                         .arg(unread)
                         .toUtf8());
        });
        m_fixture->server.on("POST", QStringLiteral("/api/chat/send"), [&](const RecordedRequest& request) {
            const QString text = toolkit::json::anyAsText(request.json().at("message"));
            stored << storedMessage(QStringLiteral("m-own"), roomId, QStringLiteral("me"), text,
                                    QDateTime::currentMSecsSinceEpoch());
            m_stomp->pushMessage(topic, stored.constLast());
            return FakeResponse::json(200, stored.constLast());
        });
        RoomServices services;
        services.liveEndpoint = m_stomp->url();
        QWidget window;
        window.resize(600, 500);
        HrGroupChatRoomsPage* page = nullptr;
        ChatRoomScreen* screen = nullptr;
        if (group) {
            page = new HrGroupChatRoomsPage(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz"), services,
                                            &window);
            QTRY_VERIFY(!page->isLoading());
            QCOMPARE(page->rooms().size(), qsizetype(1));
            QCOMPARE(page->rooms().at(0).unreadCount, 0);
            page->openRoomAt(0);
            screen = page->openRoom();
        } else {
            chat::UserModel partner;
            partner.id = QStringLiteral("u2");
            screen = new ChatScreen(*m_fixture->client, *m_fixture->tr, roomId, partner, services, &window);
        }
        QVERIFY(screen);
        window.show();
        QSignalSpy ready(screen, &ChatRoomScreen::liveReady);
        QSignalSpy restored(screen, &ChatRoomScreen::liveRestored);
        QVERIFY(ready.wait(5000));
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QTRY_COMPARE(idsOf(screen->messages()), QStringList{QStringLiteral("m1")});

        QTRY_COMPARE(subscriptionsTo(*m_stomp, topic), 1);
        m_stomp->dropAll();
        QTRY_COMPARE(m_stomp->openConnections(), 0);
        stored << storedMessage(QStringLiteral("m2"), roomId, QStringLiteral("u2"), QStringLiteral("uzilganda"),
                                start + 5 * 60000);
        unread = 2;
        // Broadcast to nobody: the room can only read it.
        QCOMPARE(m_stomp->pushMessage(topic, stored.constLast()), 0);
        QStringList expected{QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3")};
        if (ownWhileDown) {
            screen->input()->field()->setText(QStringLiteral("men ham"));
            screen->_onSendMessage();
            QTRY_COMPARE(stored.size(), qsizetype(3));
            QTRY_VERIFY(group || !screen->messages().constLast().isPending);
            expected << QStringLiteral("m-own");
        }

        QTRY_COMPARE_WITH_TIMEOUT(subscriptionsTo(*m_stomp, topic), 2, 9000);
        stored << storedMessage(QStringLiteral("m3"), roomId, QStringLiteral("u2"), QStringLiteral("qaytganda"),
                                start + 6 * 60000);
        std::sort(stored.begin(), stored.end(), [](const QByteArray& a, const QByteArray& b) {
            return toolkit::json::parse(a).at("createdAt").as_int64() < toolkit::json::parse(b).at("createdAt").as_int64();
        });
        QCOMPARE(m_stomp->pushMessage(topic, storedMessage(QStringLiteral("m3"), roomId, QStringLiteral("u2"),
                                                           QStringLiteral("qaytganda"), start + 6 * 60000)),
                 1);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(screen->messages()), expected, 5000);
        QCOMPARE(restored.size(), 1);
        // Nothing more comes in later: each message stays listed once.
        QTest::qWait(500);
        QCOMPARE(idsOf(screen->messages()), expected);
        if (page) {
            QTRY_COMPARE(page->rooms().at(0).unreadCount, 2);
            auto* badge = page->findChild<QLabel*>(QStringLiteral("chatUnreadBadge"));
            QVERIFY(badge);
            QCOMPARE(badge->text(), QStringLiteral("2"));
        }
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

    void faqRequestsAndRefusals() {
        m_fixture->server.on("GET", QStringLiteral("/api/faq"),
                             FakeResponse::json(200, QByteArray("[{\"id\":4,\"title\":\"A@B\",\"url\":\"x\"}]")));
        m_fixture->server.on("POST", QStringLiteral("/api/faq"), FakeResponse::json(201, QByteArray("{}")));
        FaqService service(*m_fixture->client);
        QList<Faq> entries;
        const QString fetched = roomsFailureOf([&]() -> QCoro::Task<void> {
            QCoro::Task<QList<Faq>> fetching = service.fetchFaqs(*m_fixture->tr, 2, QStringLiteral("kassa va"));
            entries = co_await fetching;
        });
        QCOMPARE(fetched, QString());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].id, std::optional<QString>(QStringLiteral("4")));
        QCOMPARE(FaqGridView::labelLines(entries[0].title), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(sent.queryValue(QStringLiteral("size")), QStringLiteral("10"));
        QCOMPARE(sent.queryValue(QStringLiteral("title")), QStringLiteral("kassa va"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-chat"));
        QCOMPARE(sent.header("Accept-Language"), m_fixture->tr->language().toUtf8());
        // Only 200 is a creation; the body leaves with a null id and an empty address.
        const QString created = roomsFailureOf([&]() -> QCoro::Task<void> {
            QCoro::Task<void> creating = service.createFaq(
                *m_fixture->tr, Faq{std::nullopt, QStringLiteral("S"), QStringLiteral("J"), QString()});
            co_await creating;
        });
        QVERIFY(created.startsWith(QStringLiteral("FAQ qo‘shishda xatolik: ")));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"id\":null,\"title\":\"S\",\"description\":\"J\",\"url\":\"\"}"));
    }

    void faqVideoIds_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("id");
        QTest::newRow("bare id") << "abcDEF12345"
                                 << "abcDEF12345";
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=abcDEF12345&t=3"
                                    << "abcDEF12345";
        QTest::newRow("plain http refused") << "http://youtu.be/abcDEF12345"
                                            << "";
        QTest::newRow("not a video") << "https://example.org/watch"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void faqVideoIds() {
        QFETCH(QString, url);
        QFETCH(QString, id);
        QCOMPARE(faqVideoId(url).value_or(QString()), id);
    }

    void faqCardsStandInAGridOfTwoColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("capped");
        // A desktop window: phone-sized cards, the pair centred, a whole card in sight.
        QTest::newRow("1280") << 1280 << true;
        // A phone's width: the two columns share it.
        QTest::newRow("360") << 360 << false;
    }
    void faqCardsStandInAGridOfTwoColumns() {
        QFETCH(int, width);
        QFETCH(bool, capped);
        m_fixture->server.on("GET", QStringLiteral("/api/faq"),
                             FakeResponse::json(200, QByteArray("[{\"title\":\"Kassa@ochish\",\"url\":\"abcDEF12345\"},"
                                                                "{\"title\":\"Videosiz\"},"
                                                                "{\"title\":\"Qaytarish\",\"url\":\"abcDEF12346\"}]")));
        FaqListPage page(*m_fixture->client, *m_fixture->tr);
        page.resize(width, 720);
        page.show();
        QTRY_VERIFY(!page.isLoading() && page.entries().size() == 3);
        QCoreApplication::processEvents();
        auto* grid = page.findChild<FaqGridView*>();
        QVERIFY(grid);
        const QList<QWidget*> cells = grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(cells.size(), 3);
        for (int index = 0; index < 3; ++index)
            QCOMPARE(cells[index]->geometry(), FaqGridView::cellRect(index, grid->width()));
        const QSize cell = cells[0]->size();
        if (capped)
            QCOMPARE(cell, QSize(260, 462));
        else
            QCOMPARE(cell.width(), (grid->width() - 3 * FaqGridView::kSpacing) / 2);
        QCOMPARE(cell.height(), qRound(cell.width() / FaqGridView::kCellRatio));
        QCOMPARE(cells[1]->y(), cells[0]->y());
        QCOMPARE(cells[1]->x() - cells[0]->geometry().right() - 1, FaqGridView::kSpacing);
        QCOMPARE(cells[2]->y() - cells[0]->geometry().bottom() - 1, FaqGridView::kSpacing);
        // The pair stands in the middle, and the grid is as tall as its two rows.
        QVERIFY(std::abs(cells[0]->x() - (grid->width() - cells[1]->geometry().right() - 1)) <= 1);
        QCOMPARE(grid->height(), 2 * cell.height() + 3 * FaqGridView::kSpacing);
        // On a desktop window the first row's cards, labels and all, are in sight.
        auto* scroll = page.findChild<QScrollArea*>();
        const QPoint bottom = cells[0]->mapTo(scroll->viewport(), QPoint(0, cells[0]->height()));
        if (capped)
            QVERIFY(bottom.y() <= scroll->viewport()->height());
    }

    // A failed read is the failure box with its retry, never "nothing found" nor the body it came with.
    void faqFailedReadIsToldWithARetry_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused with a body")
            << FakeResponse::json(403, QByteArray("{\"error\":\"at com.x.Secret\"}")) << "Ma’lumotlarni yuklab bo‘lmadi: 403";
        QTest::newRow("refused with a message")
            << FakeResponse::json(403, QByteArray("{\"message\":\"Ruxsat yo‘q\"}"))
            << "Ma’lumotlarni yuklab bo‘lmadi: Ruxsat yo‘q";
        QTest::newRow("a proxy's page on 200")
            << FakeResponse::text(200, "<html><body>Bad Gateway</body></html>", "text/html")
            << "Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q";
        QTest::newRow("a fault with a trace")
            << FakeResponse::text(500, "java.lang.IllegalStateException\n\tat com.x.Y") << "Ma’lumotlarni yuklab bo‘lmadi: 500";
    }
    void faqFailedReadIsToldWithARetry() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        m_fixture->server.on("GET", QStringLiteral("/api/faq"), answer);
        m_fixture->server.clearRequests();
        FaqListPage page(*m_fixture->client, *m_fixture->tr);
        page.show();
        QTRY_VERIFY(!page.isLoading() && m_fixture->server.requestCount() == 1);
        auto* box = page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->message(), told);
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("faqEmpty"))->isVisible());
        m_fixture->server.on("GET", QStringLiteral("/api/faq"),
                             FakeResponse::json(200, QByteArray("[{\"title\":\"Kassa\",\"url\":\"abcDEF12345\"}]")));
        QPushButton* retry = box->findChild<QPushButton*>();
        QVERIFY(retry);
        retry->click();
        QTRY_VERIFY(!page.isLoading() && page.entries().size() == 1);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(2));
        QVERIFY(!page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")) ||
                !page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))->isVisible());
        QVERIFY(page.findChild<FaqGridView*>());
    }

    void faqLabelOutline() {
        const QPainterPath path = CustomPatkuClipper::getClip(QSizeF(100, 40));
        const QPolygonF outline = path.toFillPolygon();
        QVERIFY(outline.contains(QPointF(70, 0)));
        QVERIFY(outline.contains(QPointF(100, 20)));
        QVERIFY(outline.contains(QPointF(85, 40)));
        QVERIFY(!path.contains(QPointF(99, 2)));
        QVERIFY(path.contains(QPointF(50, 20)));
    }

    void supportInboxRowTitles_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("room");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("title");
        const QByteArray named("{\"senderId\":\"s\",\"senderFirstName\":\"Ali\",\"senderLastName\":\"V\"}");
        QTest::newRow("three unread") << "uz" << named << qint64(3) << "Ali V (3 ta)";
        QTest::newRow("three unread, in Russian") << "ru" << named << qint64(3) << "Ali V (3)";
        QTest::newRow("three unread, in English") << "en" << named << qint64(3) << "Ali V (3)";
        QTest::newRow("none unread") << "uz" << QByteArray("{\"senderId\":\"s\",\"senderFirstName\":\"Ali\"}")
                                     << qint64(0) << "Ali ";
    }
    void supportInboxRowTitles() {
        QFETCH(QString, language);
        QFETCH(QByteArray, room);
        QFETCH(qint64, count);
        QFETCH(QString, title);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        const boost::json::value value = toolkit::json::parse(room);
        QMap<QString, qint64> counts{{QStringLiteral("s"), count}};
        QCOMPARE(SupportInboxScreen::rowTitle(tr, value.as_object(), counts), title);
    }

    // A support inbox whose rooms could not be read says so, with a retry, instead of an empty
    // inbox; the retry that succeeds lists the rooms.
    void supportInboxToldItsFailedLoad_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html>502 Bad Gateway</html>", "text/html");
        QTest::newRow("a cut body") << FakeResponse::text(200, "[{\"senderId\":\"s\"", "application/json");
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray("{\"message\":\"Ruxsat yo'q\"}"));
    }
    void supportInboxToldItsFailedLoad() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/chat/support-chat-rooms"), answer);
        m_fixture->server.on("GET", QStringLiteral("/api/chat/support-unread-counts"),
                             FakeResponse::json(200, QByteArray("[]")));
        SupportInboxScreen screen(*m_fixture->client, *m_fixture->tr, {});
        screen.show();
        QTRY_VERIFY(!screen.isLoading());
        auto* failure = screen.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(failure && failure->isVisible());
        QVERIFY(failure->message().startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")));
        QVERIFY(!screen.list()->isVisible());

        m_fixture->server.on("GET", QStringLiteral("/api/chat/support-chat-rooms"),
                             FakeResponse::json(200, QByteArray("[{\"id\":\"r\",\"senderId\":\"s\"}]")));
        QMetaObject::invokeMethod(failure, [failure] {
            for (QPushButton* button : failure->findChildren<QPushButton*>())
                button->click();
        });
        QTRY_COMPARE(screen.list()->count(), 1);
        QVERIFY(screen.list()->isVisible());
        QTRY_VERIFY(!screen.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
    }

    void supportUnreadCountsReadByRule() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/chat/support-unread-counts"),
            FakeResponse::json(200, QByteArray("[{\"senderId\":1,\"unreadCount\":\"4\"},"
                                               "{\"senderId\":\"b\",\"unreadCount\":2.5},"
                                               "{\"senderId\":\"c\",\"unreadCount\":1},"
                                               "{\"senderId\":\"c\",\"unreadCount\":6},{\"unreadCount\":9}]")));
        ChatService service(*m_fixture->client, m_stomp->url());
        QMap<QString, qint64> counts;
        QCOMPARE(roomsFailureOf([&]() -> QCoro::Task<void> {
                     QCoro::Task<QMap<QString, qint64>> reading = service.getSupportUnreadCounts();
                     counts = co_await reading;
                 }),
                 QString());
        QCOMPARE(counts, (QMap<QString, qint64>{{QStringLiteral("1"), 4}, {QStringLiteral("c"), 6}}));
    }

    void loadingRetriesThenGivesUp() {
        // The room answers, but its messages cannot be read: three attempts, one bar.
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/r5"),
                                FakeResponse::json(200, QByteArray("{\"not\":\"a list\"}")));
        QWidget window;
        window.resize(500, 400);
        window.show();
        ChatService service(*m_fixture->client, m_stomp->url());
        ChatController controller(service, *m_fixture->tr, &window, QStringLiteral("r5"), nullptr);
        QList<bool> stopped;
        QList<ChatMessage> messages{ChatMessage{}};
        const QString failure = roomsFailureOf([&]() -> QCoro::Task<void> {
            QCoro::Task<QList<ChatMessage>> loading =
                controller.loadMessages([&stopped](bool more) { stopped.append(more); });
            messages = co_await loading;
        });
        QCOMPARE(failure, QString());
        QVERIFY(messages.isEmpty());
        QCOMPARE(stopped, QList<bool>{false});
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(6));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("chatErrorBar")));
    }

    void missingRoomStopsAtOnce_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringLiteral("Chat xonasi topilmadi: gone");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Чат-комната не найдена: gone");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Chat room not found: gone");
    }
    void missingRoomStopsAtOnce() {
        QFETCH(QString, language);
        // The choice is stored: the next test's fixture would start in it.
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(language));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/"),
                                FakeResponse::json(404, QByteArray("{}")));
        QWidget window;
        window.show();
        ChatService service(*m_fixture->client, m_stomp->url());
        ChatController controller(service, *m_fixture->tr, &window, QStringLiteral("gone"), nullptr);
        QList<ChatMessage> messages{ChatMessage{}};
        runTask([&]() -> QCoro::Task<void> {
            QCoro::Task<QList<ChatMessage>> loading = controller.loadMessages();
            messages = co_await loading;
        }());
        QVERIFY(messages.isEmpty());
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        auto* bar = window.findChild<QLabel*>(QStringLiteral("chatErrorBarText"));
        QVERIFY(bar);
        QTEST(bar->text(), "notice");
    }

    // The service's own words inside the controller's phrase, all in the chosen language;
    // what the server answered (its status) stays as it came.
    void sendFailureIsToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");  // 0: the connection drops
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("uz, refused") << QStringLiteral("uz") << 404 << QByteArray("{}")
                                     << "Xabar yuborishda xato: Xabar yuborishda xatolik yuz berdi: Xabar yuborishda "
                                        "xato: 404";
        QTest::newRow("ru, refused") << QStringLiteral("ru") << 404 << QByteArray("{}")
                                     << "Ошибка отправки сообщения: При отправке сообщения произошла ошибка: Ошибка "
                                        "отправки сообщения: 404";
        QTest::newRow("en, answered by a list")
            << QStringLiteral("en") << 200 << QByteArray("[]")
            << "The message could not be sent: Sending the message failed: The message was sent, but the server "
               "answered in a wrong format";
        QTest::newRow("ru, no connection") << QStringLiteral("ru") << 0 << QByteArray()
                                           << "Ошибка отправки сообщения: При отправке сообщения произошла ошибка: "
                                              "Нет связи с сервером";
    }
    void sendFailureIsToldInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(language));
        m_fixture->server.on("POST", QStringLiteral("/api/chat/send"),
                             status == 0 ? FakeResponse::drop() : FakeResponse::json(status, answer));
        QWidget window;
        window.resize(500, 400);
        window.show();
        ChatService service(*m_fixture->client, m_stomp->url());
        ChatController controller(service, *m_fixture->tr, &window, QStringLiteral("r1"), nullptr);
        QList<ChatMessage> listed;
        runTask(controller.sendMessage(
            {}, QStringLiteral("me"), kTextMessage, QStringLiteral("hi"),
            [&listed](QList<ChatMessage> messages) { listed = std::move(messages); }, [&listed] { return listed; }));
        QCOMPARE(listed.size(), qsizetype(1));
        QVERIFY(listed.first().hasError);
        auto* bar = window.findChild<QLabel*>(QStringLiteral("chatErrorBarText"));
        QVERIFY(bar);
        QTEST(bar->text(), "notice");
    }

    void groupCreationChecksThenSends_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allStaff");
        QTest::addColumn<QStringList>("ticked");  // "r:" roles, "u:" users, "-u:" unticked again
        QTest::addColumn<QByteArray>("body");     // empty: nothing is sent
        QTest::newRow("blank name") << "   " << true << QStringList{} << QByteArray();
        QTest::newRow("nobody chosen") << "Sotuv" << false << QStringList{} << QByteArray();
        QTest::newRow("everyone, nothing ticked")
            << " Sotuv " << true << QStringList{}
            << QByteArray(
                   "{\"businessId\":\"biz\",\"branchId\":null,\"groupName\":\"Sotuv\","
                   "\"includeAllBusinessUsers\":true,\"userIds\":[],\"roleIds\":[]}");
        QTest::newRow("one role is enough")
            << "Kassa" << false << QStringList{QStringLiteral("r:7")}
            << QByteArray(
                   "{\"businessId\":\"biz\",\"branchId\":null,\"groupName\":\"Kassa\","
                   "\"includeAllBusinessUsers\":false,\"userIds\":[],\"roleIds\":[\"7\"]}");
        QTest::newRow("unticked user is not sent")
            << "Kassa" << false << QStringList{QStringLiteral("u:a"), QStringLiteral("-u:a"), QStringLiteral("u:b")}
            << QByteArray(
                   "{\"businessId\":\"biz\",\"branchId\":null,\"groupName\":\"Kassa\","
                   "\"includeAllBusinessUsers\":false,\"userIds\":[\"b\"],\"roleIds\":[]}");
    }
    void groupCreationChecksThenSends() {
        QFETCH(QString, name);
        QFETCH(bool, allStaff);
        QFETCH(QStringList, ticked);
        QFETCH(QByteArray, body);
        m_fixture->server.on(
            "GET", QStringLiteral("/api/user/get-by-business/biz"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"a\",\"firstName\":\"A\"},"
                                               "{\"id\":\"b\",\"firstName\":\"B\"}]}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/role/get-by-business/biz"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":7,\"name\":\"Kassir\"}]}")));
        m_fixture->server.on("POST", QStringLiteral("/api/chat/group/advanced"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"g9\",\"isGroup\":true}")));
        QWidget window;
        window.resize(600, 500);
        auto* page = new ChatGroupCreatePage(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz"), &window);
        window.show();
        QTRY_VERIFY(!page->isLoading());
        QSignalSpy created(page, &ChatGroupCreatePage::created);
        page->nameField()->setText(name);
        page->allStaffSwitch()->setChecked(allStaff);
        for (const QString& tick : ticked) {
            const bool off = tick.startsWith(u'-');
            const QString what = off ? tick.mid(1) : tick;
            if (what.startsWith(QStringLiteral("r:")))
                page->setRoleTicked(what.mid(2), !off);
            else
                page->setUserTicked(what.mid(2), !off);
        }
        m_fixture->server.clearRequests();
        runTask(page->_save());
        if (body.isEmpty()) {
            QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
            QCOMPARE(created.size(), 0);
            QVERIFY(window.findChild<QWidget*>(QStringLiteral("chatGroupNotice")));
            return;
        }
        QCOMPARE(m_fixture->server.lastRequest().body, body);
        QCOMPARE(created.size(), 1);
    }

    // The support side is named in the interface language and follows a change of it.
    void supportChatNamesTheSupportSide() {
        m_fixture->server.on("POST", QStringLiteral("/api/chat/support"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"s1\",\"isGroup\":false}")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/chat/messages/s1"),
                                FakeResponse::json(200, QByteArray("[]")));
        RoomServices services;
        services.liveEndpoint = m_stomp->url();
        SupportChatScreen screen(*m_fixture->client, *m_fixture->tr, QStringLiteral("support-account"), services);
        screen.resize(600, 500);
        screen.show();
        QLabel* title = nullptr;
        QTRY_VERIFY((title = screen.findChild<QLabel*>(QStringLiteral("chatTitle"))) != nullptr);
        QCOMPARE(title->text(), QStringLiteral("Superadmin"));
        const auto back = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(title->text(), QStringLiteral("Служба поддержки"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(title->text(), QStringLiteral("Support team"));
        // An empty conversation says so rather than loading on.
        QTRY_VERIFY(screen.findChild<QLabel*>(QStringLiteral("chatEmpty"))->isVisible());
    }

    // The role and user sections are folded; their arrow shows they open, and which way.
    void groupSectionsShowTheyOpen() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/user/get-by-business/biz"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"a\",\"firstName\":\"A\"}]}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/role/get-by-business/biz"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":7,\"name\":\"Kassir\"}]}")));
        ChatGroupCreatePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz"));
        page.resize(600, 500);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        for (const char* name : {"chatGroupRolesSection", "chatGroupUsersSection"}) {
            auto* toggle = page.findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(toggle, name);
            QVERIFY(!toggle->icon().isNull());
            QCOMPARE(toggle->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QCOMPARE(toggle->property("arrow").toString(), QStringLiteral("expand_more"));
            QTest::mouseClick(toggle, Qt::LeftButton);
            QCOMPARE(toggle->property("arrow").toString(), QStringLiteral("expand_less"));
            QTest::mouseClick(toggle, Qt::LeftButton);
            QCOMPARE(toggle->property("arrow").toString(), QStringLiteral("expand_more"));
        }
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<testsupport::FakeStompServer> m_stomp;
};

KAVSAR_TEST_MAIN(TestChatRooms)
#include "test_chat_rooms.moc"
