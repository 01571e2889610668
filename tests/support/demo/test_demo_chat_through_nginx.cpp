// The staff chat behind a shop's TLS proxy: a real nginx with a certificate from the shop's own
// authority (trusted as KAVSAR_CA_CERTIFICATES names it) carries the REST calls and, on "/ws",
// the chat's STOMP WebSocket over wss. The owner signs in through the real pages and opens the
// shop's group room: a message arrives live through nginx. Then nginx is stopped by its pid and
// started again on its port while the seller writes: once the room's connection is back the
// seller's message is listed, once, and the rooms' list is read again.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/config/deployment_config.h"
#include "features/chat/room/chat_room_screen.h"
#include "features/chat/rooms/chat_rooms.h"
#include "features/chat/widgets/chat_input_widget.h"
#include "shell/root/app.h"
#include "support/proxy/nginx_proxy.h"
#include "support/tls/test_certificates.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>

using namespace kavsar;
using namespace kavsar::chat;
using kavsar::testing::NginxProxy;
using kavsar::testing::NginxSettings;
using kavsar::testing::ProxiedRequest;

namespace {

const QString kNginxShopRoom = QStringLiteral("room-shop");

qsizetype timesListed(const QList<ChatMessage>& messages, const QString& text) {
    return std::count_if(messages.begin(), messages.end(), [&text](const ChatMessage& m) { return m.message == text; });
}

qsizetype shopRoomReads(const QList<ProxiedRequest>& log) {
    return std::count_if(log.begin(), log.end(), [](const ProxiedRequest& request) {
        return request.method == "GET" && request.target == "/api/chat/messages/" + kNginxShopRoom.toUtf8();
    });
}

// The seller writes from a client of its own, straight to the server: nginx may be down.
class NginxChatSeller {
public:
    explicit NginxChatSeller(const demo::DemoServer& server) : m_server(server) {}

    bool signIn() {
        const boost::json::value answer =
            post(QStringLiteral("auth/login"), "{\"username\":\"trader\",\"password\":\"trader123\"}", false);
        const boost::json::object* body = answer.if_object();
        if (!body || !body->contains("object") || !body->contains("message"))
            return false;
        m_token = toolkit::json::anyAsText(body->at("message"));
        m_userId = toolkit::json::anyAsText(body->at("object").at("id"));
        return !m_token.isEmpty();
    }

    bool write(const QString& roomId, const QString& text) {
        const QByteArray body = toolkit::json::toBytes(boost::json::object{{"chatRoomId", roomId.toStdString()},
                                                                            {"senderId", m_userId.toStdString()},
                                                                            {"message", text.toStdString()},
                                                                            {"messageType", "TEXT"},
                                                                            {"fileUrl", nullptr}});
        const boost::json::value answer = post(QStringLiteral("chat/send"), body);
        return answer.is_object() && answer.as_object().contains("id");
    }

private:
    boost::json::value post(const QString& path, const QByteArray& body, bool withToken = true) {
        QNetworkRequest request(m_server.apiBase().resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        if (withToken)
            request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(m_network.post(request, body));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return nullptr;
        try {
            return toolkit::json::parse(reply->readAll());
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    const demo::DemoServer& m_server;
    QNetworkAccessManager m_network;
    QString m_token;
    QString m_userId;
};

}  // namespace

class TestDemoChatThroughNginx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_certificates.make(), qPrintable(m_certificates.failure()));
        // Every address of the shop's server is nginx's, over TLS.
        const bool started = m_program.start([this](demo::DemoServer& server) {
            NginxSettings settings;
            settings.certificateFile = m_certificates.valid().certificate;
            settings.keyFile = m_certificates.valid().key;
            settings.webSocketUpstreamPort = quint16(server.webSocketEndpoint().port());
            m_proxy = std::make_unique<NginxProxy>(server.port(), settings);
            if (!m_proxy->start())
                qFatal("nginx did not start: %s", qPrintable(m_proxy->failure()));
            const QString sockets = m_proxy->webSocketUrl().toString();
            return QStringList{QStringLiteral("KAVSAR_API_BASE=") + m_proxy->apiBase().toString(),
                               QStringLiteral("KAVSAR_PROBE_TARGETS=127.0.0.1:%1").arg(m_proxy->port()),
                               QStringLiteral("KAVSAR_WS_ENDPOINT=") + sockets,
                               QStringLiteral("KAVSAR_CHAT_WS_ENDPOINT=") + sockets,
                               QStringLiteral("KAVSAR_CA_CERTIFICATES=") + m_certificates.authority()};
        });
        QVERIFY(started);
        QCOMPARE(DeploymentConfig::current().chatWebSocketEndpoint, m_proxy->webSocketUrl());
        QCOMPARE(DeploymentConfig::current().chatWebSocketEndpoint.scheme(), QStringLiteral("wss"));

        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_VERIFY_WITH_TIMEOUT(!router().currentLocation().startsWith(u"/login"), 15000);
        router().go(QStringLiteral("/group-chats"));
        QTRY_VERIFY_WITH_TIMEOUT((m_rooms = m_program.app().findChild<HrGroupChatRoomsPage*>()) && !m_rooms->isLoading(), 15000);
        const int row = shopRow();
        QVERIFY(row >= 0);
        m_rooms->openRoomAt(row);
        m_room = m_rooms->openRoom();
        QVERIFY(m_room);
        QSignalSpy ready(m_room, &ChatRoomScreen::liveReady);
        QVERIFY(ready.wait(15000));
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QVERIFY(!m_room->isLoading());
        QVERIFY(m_seller.signIn());
    }

    // The owner's own text is listed only when the server broadcasts it, and the seller's
    // arrives unasked: both came over the WebSocket through nginx, not by reading the room.
    void aMessageSentArrivesLiveOverWss() {
        const qsizetype readsBefore = shopRoomReads(m_proxy->accessLog());
        const QString ownText = QStringLiteral("Kassani 18:00 da yopamiz");
        m_room->input()->field()->setText(ownText);
        QTest::mouseClick(m_room->input()->sendButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(timesListed(m_room->messages(), ownText), qsizetype(1), 15000);
        const QString sellerText = QStringLiteral("Tushunarli, hisobotni tayyorlayman");
        QVERIFY(m_seller.write(kNginxShopRoom, sellerText));
        QTRY_COMPARE_WITH_TIMEOUT(timesListed(m_room->messages(), sellerText), qsizetype(1), 15000);
        QCOMPARE(shopRoomReads(m_proxy->accessLog()), readsBefore);
        // The owner's send went through nginx, over HTTP/2; nginx logs it once it answered.
        const auto ownSend = [this]() -> std::optional<ProxiedRequest> {
            for (const ProxiedRequest& request : m_proxy->accessLog()) {
                if (request.method == "POST" && request.target == "/api/chat/send")
                    return request;
            }
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ownSend().has_value(), 10000);
        QCOMPARE(ownSend()->status, 200);
        QCOMPARE(ownSend()->protocol, QByteArray("HTTP/2.0"));
    }

    void aMessageWrittenWhileNginxRestartsIsShownOnceBack() {
        QSignalSpy restored(m_room, &ChatRoomScreen::liveRestored);
        const qint64 pid = m_proxy->pid();
        const quint16 port = m_proxy->port();
        m_proxy->stop(NginxProxy::Shutdown::fast);
        errno = 0;
        QCOMPARE(::kill(pid_t(pid), 0), -1);
        QCOMPARE(errno, ESRCH);

        const QString missedText = QStringLiteral("Nginx o‘chiq paytida yozdim");
        QVERIFY(m_seller.write(kNginxShopRoom, missedText));
        QVERIFY(m_program.server().chatMessages(kNginxShopRoom).constLast().at("message").as_string() == missedText.toStdString());

        QVERIFY2(m_proxy->startAgain(), qPrintable(m_proxy->failure()));
        QCOMPARE(m_proxy->port(), port);
        QVERIFY(m_proxy->pid() != pid);
        QTRY_COMPARE_WITH_TIMEOUT(timesListed(m_room->messages(), missedText), qsizetype(1), 30000);
        QVERIFY(restored.size() >= 1);
        // Last in the room, as the server has it, and listed once.
        QCOMPARE(m_room->messages().constLast().message, missedText);
        QTest::qWait(500);
        QCOMPARE(timesListed(m_room->messages(), missedText), qsizetype(1));
        for (const ChatMessage& message : m_room->messages())
            QCOMPARE(std::count_if(m_room->messages().begin(), m_room->messages().end(),
                                   [&message](const ChatMessage& other) { return other.id == message.id; }),
                     1);
        // The rooms' list was read again, through the restarted nginx.
        QTRY_VERIFY_WITH_TIMEOUT(shopRow() >= 0 && m_rooms->rooms().at(shopRow()).lastMessage == missedText, 15000);
    }

private:
    // As the program's start does, with the shop's server behind nginx.
    int shopRow() const {
        for (int row = 0; row < m_rooms->rooms().size(); ++row) {
            if (m_rooms->rooms().at(row).id == kNginxShopRoom)
                return row;
        }
        return -1;
    }

    toolkit::router::Router& router() { return m_program.router(); }

    kavsar::testing::TestCertificates m_certificates;
    std::unique_ptr<NginxProxy> m_proxy;
    // Gone before nginx, so the program closes its WebSockets first.
    demo::DemoProgram m_program;
    NginxChatSeller m_seller{m_program.server()};
    HrGroupChatRoomsPage* m_rooms = nullptr;
    ChatRoomScreen* m_room = nullptr;
};

KAVSAR_TEST_MAIN(TestDemoChatThroughNginx)
#include "test_demo_chat_through_nginx.moc"
