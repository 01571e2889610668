// The staff chat against the demo server: the owner signs in through the real pages, opens
// the seller from the chat's user list and writes; the seller, a second client of the same
// server with a session and a live connection of its own, answers. Each sees the other's
// message live, and no message is listed twice.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/chat/room/chat_room_screen.h"
#include "features/chat/rooms/chat_rooms.h"
#include "features/chat/widgets/chat_input_widget.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"
#include "toolkit/stomp/stomp_client.h"

#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::chat;

namespace {

// The seller's side: its own sign-in, REST requests with its token and its own STOMP client.
class DemoChatSeller : public QObject {
public:
    explicit DemoChatSeller(const demo::DemoServer& server) : m_base(server.apiBase()), m_ws(server.webSocketEndpoint()) {}

    bool signIn() {
        const boost::json::value answer = post(QStringLiteral("auth/login"),
                                               "{\"username\":\"trader\",\"password\":\"trader123\"}", false);
        const boost::json::object* body = answer.if_object();
        if (!body || !body->contains("object"))
            return false;
        m_token = toolkit::json::anyAsText(body->at("message"));
        m_userId = toolkit::json::anyAsText(body->at("object").at("id"));
        return !m_token.isEmpty();
    }

    boost::json::value post(const QString& path, const QByteArray& body, bool withToken = true) {
        QNetworkRequest request(m_base.resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        if (withToken)
            request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        QNetworkReply* reply = m_network.post(request, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(10000))
            return nullptr;
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        try {
            return toolkit::json::parse(bytes);
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    void listen(const QString& roomId) {
        toolkit::stomp::StompClientOptions options;
        options.url = m_ws;
        options.handshakeHeaders = {{"Authorization", "Bearer " + m_token.toUtf8()}};
        options.reconnectDelay = std::chrono::milliseconds(500);
        m_live = std::make_unique<toolkit::stomp::StompClient>(options);
        m_live->subscribe(QStringLiteral("/topic/chat/") + roomId, [this](const toolkit::stomp::StompFrame& frame) {
            const boost::json::value value = toolkit::json::parse(frame.body);
            received.append(toolkit::json::anyAsText(value.at("message")));
        });
        m_live->activate();
    }

    bool isConnected() const { return m_live && m_live->isConnected(); }
    bool send(const QString& destination, const QByteArray& body) { return m_live->send(destination, body); }
    const QString& userId() const { return m_userId; }

    QStringList received;

private:
    QUrl m_base;
    QUrl m_ws;
    QNetworkAccessManager m_network;
    QString m_token;
    QString m_userId;
    std::unique_ptr<toolkit::stomp::StompClient> m_live;
};

qsizetype countText(const QList<ChatMessage>& messages, const QString& text) {
    return std::count_if(messages.begin(), messages.end(), [&text](const ChatMessage& m) { return m.message == text; });
}

}  // namespace

class TestDemoChatEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAndSellerExchangeMessagesLive() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.router().currentLocation().startsWith(u"/login"), 10000);
        DemoChatSeller seller(m_program.server());
        QVERIFY(seller.signIn());

        m_program.router().go(QStringLiteral("/chat"));
        UserListScreen* users = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((users = m_program.app().findChild<UserListScreen*>()) && !users->isLoading(), 10000);
        int sellerRow = -1;
        for (int row = 0; row < users->users().size(); ++row) {
            if (users->users().at(row).id == seller.userId())
                sellerRow = row;
        }
        QVERIFY(sellerRow >= 0);
        users->list()->setCurrentRow(sellerRow);
        Q_EMIT users->list()->itemActivated(users->list()->item(sellerRow));

        ChatScreen* room = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((room = m_program.app().findChild<ChatScreen*>()) && room->isVisible(), 10000);
        QVERIFY(m_program.router().currentLocation().startsWith(u"/chat/room-"));
        const QString roomId = m_program.router().currentLocation().section(u'/', -1);
        QTRY_VERIFY_WITH_TIMEOUT(!room->isLoading() && room->service().isLiveActive(), 10000);
        seller.listen(roomId);
        QTRY_VERIFY_WITH_TIMEOUT(seller.isConnected(), 10000);

        // The owner writes through the input row; the seller hears it once, the owner lists it once.
        const QString ownerText = QStringLiteral("Salom! Bugungi savdo qanday?");
        room->input()->field()->setText(ownerText);
        QTest::mouseClick(room->input()->sendButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(seller.received, QStringList{ownerText}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!room->messages().isEmpty() && !room->messages().constLast().isPending, 10000);
        QTest::qWait(300);
        QCOMPARE(countText(room->messages(), ownerText), qsizetype(1));
        QVERIFY(!room->messages().constLast().isTemporary());

        // The seller types, then answers; the owner sees the mark and the answer once.
        QVERIFY(seller.send(QStringLiteral("/app/chat/") + roomId + QStringLiteral("/typing"), "trader"));
        QTRY_COMPARE_WITH_TIMEOUT(room->typingName().value_or(QString()), QStringLiteral("trader"), 5000);
        const QString sellerText = QStringLiteral("Yaxshi, 12 ta savdo bo‘ldi");
        const QByteArray body = toolkit::json::toBytes(boost::json::object{{"chatRoomId", roomId.toStdString()},
                                                                            {"senderId", seller.userId().toStdString()},
                                                                            {"message", sellerText.toStdString()},
                                                                            {"messageType", "TEXT"},
                                                                            {"fileUrl", nullptr}});
        const boost::json::value answer = seller.post(QStringLiteral("chat/send"), body);
        QVERIFY(answer.is_object());
        QTRY_COMPARE_WITH_TIMEOUT(countText(room->messages(), sellerText), qsizetype(1), 10000);
        QTest::qWait(300);
        QCOMPARE(countText(room->messages(), sellerText), qsizetype(1));
        QCOMPARE(countText(room->messages(), ownerText), qsizetype(1));
        QCOMPARE(m_program.server().chatMessages(roomId).size(), qsizetype(2));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoChatEndToEnd)
#include "test_demo_chat_end_to_end.moc"
