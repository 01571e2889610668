#include "features/chat/service/chat_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/config/deployment_config.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_client.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

#include <QCoroSignal>

#include <utility>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChat, "kavsar.chat")

using toolkit::stomp::StompClient;
using toolkit::stomp::StompFrame;

constexpr std::chrono::milliseconds kChatBarTime{3000};

// What of a refusal follows the operation's phrase.
enum class Told {
    // The server's message, else the status.
    MessageOrStatus,
    Status,
    // The server's message, else nothing.
    Message,
};

// The call's refusals (a 4xx, or any other answer than the one it takes) as the chat's own failure.
ServerRequest refusedAs(ServerRequest request, QString phrase, Told told) {
    request.accepts.otherAnswersRefuse = true;
    request.refused = [phrase = std::move(phrase), told](const ServerRefusal& refusal) {
        const QString status = QString::number(refusal.status());
        const QString message = refusal.serverMessage().value_or(QString());
        switch (told) {
        case Told::MessageOrStatus:
            throw ChatError(phrase, message.isEmpty() ? status : message);
        case Told::Status:
            throw ChatError(phrase, status);
        case Told::Message:
            throw ChatError(phrase, message);
        }
    };
    return request;
}

const boost::json::array& arrayOf(const boost::json::value& value, const char* what) {
    const boost::json::array* array = value.if_array();
    if (!array)
        throw ChatError(QStringLiteral("%1: not a list but %2")
                            .arg(QLatin1String(what), QLatin1String(toolkit::json::kindName(value))));
    return *array;
}

template <typename T>
QList<T> readAll(const boost::json::value& value, const char* what) {
    QList<T> records;
    const boost::json::array& array = arrayOf(value, what);
    records.reserve(static_cast<qsizetype>(array.size()));
    for (const boost::json::value& element : array)
        records.append(T::fromJson(element));
    return records;
}

// The records of a list whose call words no failure of its own: a record the reader refuses
// is told as a chat failure that carries the reader's.
template <typename T>
QList<T> readAllAsChat(const boost::json::value& value, const char* what) {
    try {
        return readAll<T>(value, what);
    } catch (const ChatError&) {
        throw;
    } catch (const std::exception&) {
        throw ChatError({}, {}, std::current_exception());
    }
}

}  // namespace

ServerRequest chatRequest(QByteArray method, QString path, QueryItems query, Accepts accepts) {
    ServerRequest request =
        ServerRequest::of(std::move(method), std::move(path), std::move(query), {}, std::move(accepts));
    request.hideBodies = true;
    return request;
}

ChatError::ChatError(QString phrase, QString detail, std::exception_ptr cause)
    : m_phrase(std::move(phrase)),
      m_detail(std::move(detail)),
      m_cause(std::move(cause)),
      m_text(m_phrase + m_detail + (m_cause ? failureText(m_cause) : QString())),
      m_what(m_text.toStdString()) {}

QString ChatError::text(const Tr& tr) const {
    return (m_phrase.isEmpty() ? QString() : tr.text(m_phrase)) + m_detail +
           (m_cause ? failureText(m_cause, tr) : QString());
}

QString failureText(const std::exception& error) {
    if (const auto* chat = dynamic_cast<const ChatError*>(&error))
        return chat->text();
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->message();
    return shownReason(error);
}

QString failureText(std::exception_ptr error, const Tr& tr) {
    try {
        std::rethrow_exception(error);
    } catch (const ChatError& chat) {
        return chat.text(tr);
    } catch (const PlainException& plain) {
        return plain.message();
    } catch (...) {
        return shownReason(error, tr);
    }
}

QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& caught) {
        return failureText(caught);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void showChatError(QWidget* context, const QString& text, bool withIcon) {
    NoticeBar::show(context, {}, text, NoticeBar::kRed, NoticeBar::Edge::Top, kChatBarTime,
                    QStringLiteral("chatErrorBar"), withIcon ? QStringLiteral("error_outline") : QString());
}

ChatService::ChatService(ApiClient& client, QUrl endpoint, QObject* parent)
    : QObject(parent),
      m_client(client),
      m_endpoint(endpoint.isEmpty() ? DeploymentConfig::current().chatWebSocketEndpoint : std::move(endpoint)) {}

ChatService::~ChatService() {
    disconnectWebSocket();
}

QCoro::Task<ServerAnswer> ChatService::send(ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    co_return co_await sending;
}

QCoro::Task<boost::json::object> ChatService::sendMessage(MessageDto dto) {
    qCDebug(lcChat) << "sendMessage to room" << dto.chatRoomId;
    try {
        ServerRequest request = chatRequest("POST", QStringLiteral("chat/send"), {}, Accepts::statusOnly());
        request.body = boost::json::value(dto.toJson());
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        request.responseType = ResponseType::Text;
        QCoro::Task<ServerAnswer> sending =
            send(refusedAs(std::move(request), QStringLiteral("Xabar yuborishda xato: "), Told::Status));
        const ServerAnswer answer = co_await sending;
        boost::json::value parsed;
        try {
            parsed = toolkit::json::parse(answer.response().raw);
        } catch (const std::exception&) {
            parsed = nullptr;
        }
        if (!parsed.is_object())
            throw ChatError(QStringLiteral("Xabar yuborildi, lekin serverdan noto‘g‘ri formatda javob keldi"));
        co_return parsed.as_object();
    } catch (const std::exception&) {
        qCWarning(lcChat) << "sendMessage failed for room" << dto.chatRoomId;
        throw ChatError(QStringLiteral("Xabar yuborishda xatolik yuz berdi: "), {}, std::current_exception());
    }
}

QCoro::Task<QList<ChatMessage>> ChatService::getMessages(QString roomId) {
    qCDebug(lcChat) << "getMessages of room" << roomId;
    try {
        QCoro::Task<ServerAnswer> sending =
            send(refusedAs(chatRequest("GET", QStringLiteral("chat/messages/") + pathSegment(roomId)),
                           QStringLiteral("Xabarlarni olishda xato: "), Told::MessageOrStatus));
        const ServerAnswer answer = co_await sending;
        co_return readAll<ChatMessage>(answer.body(), "messages");
    } catch (const std::exception&) {
        qCWarning(lcChat) << "getMessages failed for room" << roomId;
        throw ChatError(QStringLiteral("Xabarlarni olishda xato: "), {}, std::current_exception());
    }
}

QCoro::Task<ChatRoom> ChatService::openRoom(ServerRequest request, QString phrase, const char* operation,
                                            QString userId) {
    try {
        request.answerWait = kLongAnswer;
        QCoro::Task<ServerAnswer> sending = send(refusedAs(std::move(request), phrase, Told::MessageOrStatus));
        const ServerAnswer answer = co_await sending;
        co_return ChatRoom::fromJson(answer.body());
    } catch (const std::exception&) {
        qCWarning(lcChat) << operation << "failed for user" << userId;
        throw ChatError(phrase, {}, std::current_exception());
    }
}

QCoro::Task<ChatRoom> ChatService::createPrivateChat(QString userId, QString otherUserId, QString businessId) {
    qCDebug(lcChat) << "createPrivateChat for user" << userId;
    ServerRequest request = chatRequest("POST", QStringLiteral("chat/private"),
                                        {{QStringLiteral("user1Id"), userId},
                                         {QStringLiteral("user2Id"), otherUserId},
                                         {QStringLiteral("businessId"), businessId}});
    QCoro::Task<ChatRoom> opening =
        openRoom(std::move(request), QStringLiteral("Chat xonasi yaratishda xato: "), "createPrivateChat", userId);
    co_return co_await opening;
}

QCoro::Task<ChatRoom> ChatService::createAdvancedGroupChat(QString businessId, QString groupName,
                                                           bool includeAllBusinessUsers, QStringList roleIds,
                                                           QStringList userIds) {
    qCDebug(lcChat) << "createAdvancedGroupChat for business" << businessId;
    using toolkit::json::put;
    boost::json::object body;
    put(body, "businessId", businessId);
    body["branchId"] = nullptr;
    put(body, "groupName", groupName);
    put(body, "includeAllBusinessUsers", includeAllBusinessUsers);
    put(body, "userIds", QList<QString>(userIds));
    put(body, "roleIds", QList<QString>(roleIds));
    ServerRequest request = chatRequest("POST", QStringLiteral("chat/group/advanced"));
    request.body = boost::json::value(std::move(body));
    request.headers = {{"Content-Type", "application/json"}};
    QCoro::Task<ServerAnswer> sending =
        send(refusedAs(std::move(request), QStringLiteral("Group chat yaratishda xato: "), Told::MessageOrStatus));
    const ServerAnswer answer = co_await sending;
    try {
        co_return ChatRoom::fromJson(answer.body());
    } catch (const std::exception&) {
        throw ChatError(QStringLiteral("Group chat yaratishda xato: "), {}, std::current_exception());
    }
}

QCoro::Task<QList<ChatRoomSummary>> ChatService::getRoomsForUser(QString userId) {
    qCDebug(lcChat) << "getRoomsForUser" << userId;
    QCoro::Task<ServerAnswer> sending =
        send(refusedAs(chatRequest("GET", QStringLiteral("chat/rooms"), {{QStringLiteral("userId"), userId}}),
                       QStringLiteral("Chat roomlarni olishda xato: "), Told::Status));
    const ServerAnswer answer = co_await sending;
    co_return readAllAsChat<ChatRoomSummary>(answer.body(), "rooms");
}

QCoro::Task<ChatRoom> ChatService::createSupportChat(QString userId) {
    qCDebug(lcChat) << "createSupportChat for user" << userId;
    ServerRequest request = chatRequest("POST", QStringLiteral("chat/support"), {{QStringLiteral("userId"), userId}});
    QCoro::Task<ChatRoom> opening =
        openRoom(std::move(request), QStringLiteral("Support chat yaratishda xato: "), "createSupportChat", userId);
    co_return co_await opening;
}

QCoro::Task<QList<boost::json::object>> ChatService::getSupportChats() {
    try {
        QCoro::Task<ServerAnswer> sending =
            send(refusedAs(chatRequest("GET", QStringLiteral("chat/support-chat-rooms")),
                           QStringLiteral("Support chat list xatosi: "), Told::Message));
        const ServerAnswer answer = co_await sending;
        QList<boost::json::object> rooms;
        for (const boost::json::value& element : arrayOf(answer.body(), "support rooms")) {
            if (!element.is_object())
                throw ChatError(QStringLiteral("support room is not an object"));
            rooms.append(element.get_object());
        }
        co_return rooms;
    } catch (const std::exception&) {
        qCWarning(lcChat) << "getSupportChats failed";
        throw ChatError(QStringLiteral("Support chatlarni olishda xato: "), {}, std::current_exception());
    }
}

QCoro::Task<QList<UserModel>> ChatService::getUsers(QString businessId) {
    qCDebug(lcChat) << "getUsers of business" << businessId;
    try {
        QCoro::Task<ServerAnswer> sending =
            send(refusedAs(chatRequest("GET", QStringLiteral("user/get-by-business/") + pathSegment(businessId), {},
                                       Accepts::successTrue()),
                           QStringLiteral("Foydalanuvchilarni olishda xato: "), Told::Message));
        const ServerAnswer answer = co_await sending;
        co_return readAll<UserModel>(answer.object(), "users");
    } catch (const std::exception&) {
        qCWarning(lcChat) << "getUsers failed for business" << businessId;
        throw ChatError(QStringLiteral("Foydalanuvchilarni olishda xato: "), {}, std::current_exception());
    }
}

QCoro::Task<QList<RoleModel>> ChatService::getRolesByBusiness(QString businessId) {
    QCoro::Task<ServerAnswer> sending =
        send(refusedAs(chatRequest("GET", QStringLiteral("role/get-by-business/") + pathSegment(businessId), {},
                                   Accepts::successTrue()),
                       QStringLiteral("Lavozimlarni olishda xato: "), Told::Status));
    const ServerAnswer answer = co_await sending;
    co_return readAllAsChat<RoleModel>(answer.object(), "roles");
}

QCoro::Task<QMap<QString, qint64>> ChatService::getSupportUnreadCounts() {
    QCoro::Task<ServerAnswer> sending = send(chatRequest("GET", QStringLiteral("chat/support-unread-counts")));
    const ServerAnswer answer = co_await sending;
    QMap<QString, qint64> counts;
    for (const boost::json::value& element : arrayOf(answer.body(), "unread counts")) {
        const boost::json::object* item = element.if_object();
        if (!item)
            continue;
        const boost::json::value* sender = item->if_contains("senderId");
        const boost::json::value* count = item->if_contains("unreadCount");
        if (!sender || sender->is_null() || !count || count->is_null())
            continue;
        std::optional<qint64> number;
        if (count->is_int64())
            number = count->as_int64();
        else if (count->is_uint64() && count->as_uint64() <= quint64(std::numeric_limits<qint64>::max()))
            number = qint64(count->as_uint64());
        else if (count->is_string()) {
            bool whole = false;
            const qint64 parsed = toolkit::json::toQString(count->get_string()).trimmed().toLongLong(&whole);
            if (whole)
                number = parsed;
        }
        if (number)
            counts.insert(toolkit::json::anyAsText(*sender), *number);
    }
    co_return counts;
}

QCoro::Task<bool> ChatService::roomExists(QString roomId) {
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(
            m_client,
            chatRequest("GET", QStringLiteral("chat/messages/") + pathSegment(roomId), {}, Accepts::statusOnly()));
        const std::optional<ServerAnswer> answer = co_await sending;
        co_return answer.has_value();
    } catch (const std::exception&) {
        qCWarning(lcChat) << "room check failed for room" << roomId;
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> ChatService::uploadAttachment(QByteArray bytes, QString fileName) {
    ServerRequest request = chatRequest("POST", QStringLiteral("attachment/upload"));
    request.body = MultipartForm{{"file", fileName, "application/octet-stream", std::move(bytes)}};
    QCoro::Task<ServerAnswer> sending = send(std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.hasObject())
        throw ChatError(QStringLiteral("javobda \"object\" yo‘q: ") + QString::number(answer.status()));
    const boost::json::object* record = answer.object().if_object();
    const boost::json::value* id = record ? record->if_contains("id") : nullptr;
    if (!id || id->is_null())
        co_return std::nullopt;
    co_return toolkit::json::anyAsText(*id);
}

namespace {

// Ends the first connection attempt of one live client: connected, or the reason it failed.
class FirstConnection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // A client dropped before its first connection ends the wait too, so no one waits forever.
    ~FirstConnection() override { finish(QStringLiteral("closed")); }
    void finish(const QString& error) {
        if (m_done)
            return;
        m_done = true;
        m_error = error;
        Q_EMIT finished();
    }
    bool done() const { return m_done; }
    const QString& error() const { return m_error; }

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    QString m_error;
};

}  // namespace

QCoro::Task<void> ChatService::connectWebSocket(QString roomId, QWidget* context, const Tr& tr, LiveHandlers handlers,
                                                QString userId) {
    const QPointer<ChatService> self(this);
    const QPointer<QWidget> place(context);
    qCDebug(lcChat) << "connectWebSocket to room" << roomId << "as user" << userId;
    QCoro::Task<std::optional<AccessToken>> reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!self)
        co_return;
    disconnectWebSocket();
    const QString refusal = (!token || token->accessToken.isEmpty()) ? QStringLiteral("Token topilmadi") : QString();
    if (!refusal.isEmpty()) {
        if (place)
            showChatError(place, tr.text(QStringLiteral("WebSocket ulanishda xato: ")) + tr.text(refusal));
        throw ChatError(refusal);
    }

    toolkit::stomp::StompClientOptions options;
    options.url = m_endpoint;
    // The token goes in the handshake only, never in a STOMP frame.
    options.handshakeHeaders.append(qMakePair(QByteArray("Authorization"), "Bearer " + token->accessToken.toUtf8()));
    options.reconnectDelay = kReconnectDelay;
    options.heartBeat = {kHeartBeat, kHeartBeat};
    options.connectTimeout = kConnectTimeout;
    auto* client = new StompClient(std::move(options), this);
    auto alive = std::make_shared<bool>(true);
    m_live = client;
    m_liveAlive = alive;

    auto* first = new FirstConnection(client);
    // The client has sent the subscriptions again by the time it says it is connected.
    connect(client, &StompClient::connected, first, [first, alive, onReconnected = handlers.onReconnected] {
        qCInfo(lcChat) << "chat live connection up";
        if (!first->done()) {
            first->finish({});
            return;
        }
        if (*alive && onReconnected)
            onReconnected();
    });
    connect(client, &StompClient::webSocketError, first, [first](const QString& text) {
        qCWarning(lcChat).noquote() << "chat WebSocket error:" << text;
        first->finish(text.isEmpty() ? QStringLiteral("WebSocket error") : text);
    });
    connect(client, &StompClient::connectionLost, first, [first](const QString& reason) {
        qCWarning(lcChat).noquote() << "chat live connection lost:" << reason;
        first->finish(reason.isEmpty() ? QStringLiteral("connection lost") : reason);
    });
    connect(client, &StompClient::stompError, client,
            [](const StompFrame&) { qCWarning(lcChat) << "chat STOMP ERROR frame"; });

    const QString topic = QStringLiteral("/topic/chat/") + roomId;
    // The client keeps its subscriptions and sends them again on every reconnection.
    client->subscribe(topic, [alive, onMessage = handlers.onMessage](const StompFrame& frame) {
        if (!*alive || !onMessage)
            return;
        if (frame.body.isEmpty()) {
            qCDebug(lcChat) << "live message without a body dropped";
            return;
        }
        try {
            const boost::json::value value = toolkit::json::parse(frame.body);
            if (!value.is_object()) {
                qCDebug(lcChat) << "live message that is not an object dropped";
                return;
            }
            onMessage(ChatMessage::fromJson(value));
        } catch (const std::exception& error) {
            qCDebug(lcChat) << "unreadable live message dropped:" << error.what();
        }
    });
    client->subscribe(topic + QStringLiteral("/typing"),
                      [alive, onTyping = handlers.onTyping](const StompFrame& frame) {
                          if (*alive && onTyping)
                              onTyping(QString::fromUtf8(frame.body));
                      });
    client->subscribe(topic + QStringLiteral("/seen"), [alive, onSeen = handlers.onSeen](const StompFrame& frame) {
        if (*alive && onSeen && !frame.body.isEmpty())
            onSeen(QString::fromUtf8(frame.body));
    });
    if (!client->activate())
        first->finish(QStringLiteral("the token cannot be sent in a header"));

    if (!first->done()) {
        const QPointer<FirstConnection> waiting(first);
        auto finishing = qCoro(first, &FirstConnection::finished);
        co_await finishing;
        if (!self || !waiting)
            co_return;
    }
    const QString error = first->error();
    if (!error.isEmpty()) {
        if (place)
            showChatError(place, tr.text(QStringLiteral("WebSocket ulanishda xato: ")) + error);
        throw ChatError(error);
    }
}

void ChatService::sendTyping(const QString& roomId, const QString& userName) {
    if (m_live)
        m_live->send(QStringLiteral("/app/chat/") + roomId + QStringLiteral("/typing"), userName.toUtf8());
}

void ChatService::markAsSeen(const QString& roomId, const QString& userId) {
    if (!m_live || !m_live->isActive()) {
        qCDebug(lcChat) << "seen notice not sent: the live connection is not active";
        return;
    }
    m_live->send(QStringLiteral("/app/chat/") + roomId + QStringLiteral("/seen"), userId.toUtf8());
}

bool ChatService::isLiveActive() const {
    return m_live && m_live->isActive();
}

void ChatService::disconnectWebSocket() {
    if (m_liveAlive)
        *m_liveAlive = false;
    StompClient* client = m_live.data();
    if (!client || !client->isActive())
        return;
    // The deactivated client waits briefly for the server's receipt; it outlives the service
    // for that long.
    toolkit::stomp::retireClient(client);
}

}  // namespace kavsar::chat

#include "chat_service.moc"
