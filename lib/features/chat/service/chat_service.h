#pragma once

// The staff chat's link to the server: its REST requests through the shared client's HTTP
// connection, and one live STOMP connection for one room (new messages, typing and seen
// notices). Every chat screen makes its own and drops it when it closes.

#include "core/api_client/http/http_types.h"
#include "core/api_client/server_request.h"
#include "core/page_fwd.h"
#include "features/chat/models/chat_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace toolkit::stomp {
class StompClient;
}

namespace kavsar {
struct HttpRequest;
struct HttpResponse;
}  // namespace kavsar

namespace kavsar::chat {

// A chat operation that failed; its text begins with the operation's own phrase (a translation
// key), then what the server answered, then the failure it caught, worded as below.
class ChatError : public std::exception {
public:
    explicit ChatError(QString phrase, QString detail = {}, std::exception_ptr cause = {});
    const QString& text() const noexcept { return m_text; }
    // The text in the interface language of `tr`; what the server said stays as it said it.
    QString text(const Tr& tr) const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_phrase;
    QString m_detail;
    std::exception_ptr m_cause;
    QString m_text;
    std::string m_what;
};

// The text a screen shows after a prefix for any failure; with `tr`, in its language.
QString failureText(const std::exception& error);
QString failureText(std::exception_ptr error);
QString failureText(std::exception_ptr error, const Tr& tr);

// A request whose body and answer stay out of the log (people's messages and files).
ServerRequest chatRequest(QByteArray method, QString path, QueryItems query = {}, Accepts accepts = Accepts::json());

struct LiveHandlers {
    std::function<void(const ChatMessage&)> onMessage;
    std::function<void(const QString& userId)> onSeen;
    std::function<void(const QString& userName)> onTyping;
    // Each connection after the first attempt ended, once the room's topics are subscribed
    // again: what was broadcast while the connection was down never arrives on them.
    std::function<void()> onReconnected;
};

class ChatService : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kReconnectDelay{5000};
    static constexpr std::chrono::milliseconds kHeartBeat{5000};
    // The longest wait for the first connection: past it the screen says it could not connect
    // and the client goes on trying in the background.
    static constexpr std::chrono::milliseconds kConnectTimeout{15000};
    static constexpr std::chrono::milliseconds kLongAnswer{60000};

    // `endpoint` empty: the deployment setting.
    explicit ChatService(ApiClient& client, QUrl endpoint = {}, QObject* parent = nullptr);
    ~ChatService() override;

    ApiClient& client() const { return m_client; }

    QCoro::Task<boost::json::object> sendMessage(MessageDto dto);
    QCoro::Task<QList<ChatMessage>> getMessages(QString roomId);
    QCoro::Task<ChatRoom> createPrivateChat(QString userId, QString otherUserId, QString businessId);
    QCoro::Task<ChatRoom> createAdvancedGroupChat(QString businessId, QString groupName, bool includeAllBusinessUsers,
                                                  QStringList roleIds, QStringList userIds);
    QCoro::Task<QList<ChatRoomSummary>> getRoomsForUser(QString userId);
    QCoro::Task<ChatRoom> createSupportChat(QString userId);
    QCoro::Task<QList<boost::json::object>> getSupportChats();
    QCoro::Task<QList<UserModel>> getUsers(QString businessId);
    QCoro::Task<QList<RoleModel>> getRolesByBusiness(QString businessId);
    // Unread counts of the support inbox by sender id; fails when the answer is not a list.
    QCoro::Task<QMap<QString, qint64>> getSupportUnreadCounts();
    // True exactly when the room's messages answer with status 200.
    QCoro::Task<bool> roomExists(QString roomId);
    // Uploads one file as the "file" part; the attachment id, none when the answer's "object"
    // has no "id". Fails when the answer has no "object".
    QCoro::Task<std::optional<QString>> uploadAttachment(QByteArray bytes, QString fileName);

    // Opens the room's live connection; completes once the first connection is up and
    // subscribed. A failure shows the chat's error bar over `context`, in the language of `tr`,
    // and fails the task.
    QCoro::Task<void> connectWebSocket(QString roomId, QWidget* context, const Tr& tr, LiveHandlers handlers,
                                       QString userId);
    void sendTyping(const QString& roomId, const QString& userName);
    void markAsSeen(const QString& roomId, const QString& userId);
    void disconnectWebSocket();
    bool isLiveActive() const;

private:
    QCoro::Task<ServerAnswer> send(ServerRequest request);
    // Sends the request that opens a room, given the long wait such a request is answered in,
    // and reads the room; any failure is a ChatError after `phrase` (a refusal's with the
    // server's message, else its status), logged as `operation`'s for `userId`.
    QCoro::Task<ChatRoom> openRoom(ServerRequest request, QString phrase, const char* operation, QString userId);

    ApiClient& m_client;
    QUrl m_endpoint;
    QPointer<toolkit::stomp::StompClient> m_live;
    std::shared_ptr<bool> m_liveAlive;
};

// The chat's red bar at the top of the window for 3 seconds; `withIcon` puts the white error
// icon before the text.
void showChatError(QWidget* context, const QString& text, bool withIcon = true);

}  // namespace kavsar::chat
