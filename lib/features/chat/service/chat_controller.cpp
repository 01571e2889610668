#include "features/chat/service/chat_controller.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"

#include <QCoroTimer>
#include <QLoggingCategory>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChatController, "kavsar.chat.controller")

}  // namespace

ChatController::ChatController(ChatService& service, const Tr& tr, QWidget* screen, QString roomId, QLineEdit* input,
                               QObject* parent)
    : QObject(parent),
      m_service(service),
      m_tr(tr),
      m_screen(screen),
      m_roomId(std::move(roomId)),
      m_input(input),
      m_clock([] { return QDateTime::currentDateTime(); }) {}

QString ChatController::nextTemporaryId(qint64 nowMs) {
    static qint64 last = 0;
    last = std::max(last + 1, nowMs);
    return kTemporaryIdPrefix + QString::number(last);
}

QCoro::Task<void> ChatController::sendMessage(QList<ChatMessage> messages, QString senderId, QString messageType,
                                              QString text, ListChanged onList, CurrentList current,
                                              std::optional<QString> fileUrl) {
    const Tr& tr = m_tr;
    if (text.isEmpty() && !fileUrl)
        co_return;
    const QPointer<ChatController> self(this);
    const MessageDto dto{m_roomId, senderId, text, messageType, fileUrl};
    const QDateTime now = m_clock();
    ChatMessage pending;
    pending.id = nextTemporaryId(now.toMSecsSinceEpoch());
    pending.chatRoomId = m_roomId;
    pending.senderId = senderId;
    pending.message = text;
    pending.messageType = messageType;
    pending.fileUrl = fileUrl;
    pending.createdAt = now.toUTC();
    pending.isPending = true;
    const QString temporaryId = pending.id;
    if (messageType == kTextMessage && m_input)
        m_input->clear();
    messages.append(pending);
    onList(messages);

    std::optional<QString> serverId;
    QString failure;
    try {
        QCoro::Task<boost::json::object> sending = m_service.sendMessage(dto);
        const boost::json::object answer = co_await sending;
        if (const boost::json::value* id = answer.if_contains("id"); id && !id->is_null())
            serverId = toolkit::json::anyAsText(*id);
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    QList<ChatMessage> latest = current ? current() : messages;
    for (ChatMessage& message : latest) {
        if (message.id != temporaryId)
            continue;
        if (failure.isEmpty() && serverId)
            message.id = *serverId;
        message.isPending = false;
        message.hasError = !failure.isEmpty() || !serverId;
    }
    onList(latest);
    if (!failure.isEmpty())
        showChatError(m_screen, m_tr.text(QStringLiteral("Xabar yuborishda xato: ")) + failure);
}

QCoro::Task<bool> ChatController::checkChatRoomExists() {
    QCoro::Task<bool> checking = m_service.roomExists(m_roomId);
    co_return co_await checking;
}

QCoro::Task<QList<ChatMessage>> ChatController::loadMessages(std::function<void(bool)> loadingStopped) {
    const Tr& tr = m_tr;
    const QPointer<ChatController> self(this);
    for (int attempt = 1; attempt <= kLoadAttempts; ++attempt) {
        QCoro::Task<bool> checking = checkChatRoomExists();
        const bool exists = co_await checking;
        if (!self)
            co_return QList<ChatMessage>{};
        if (!exists) {
            showChatError(m_screen, m_tr.text(QStringLiteral("Chat xonasi topilmadi: ")) + m_roomId);
            if (loadingStopped)
                loadingStopped(false);
            co_return QList<ChatMessage>{};
        }
        QString failure;
        QList<ChatMessage> messages;
        try {
            QCoro::Task<QList<ChatMessage>> reading = m_service.getMessages(m_roomId);
            messages = co_await reading;
        } catch (const std::exception&) {
            failure = failureText(std::current_exception(), tr);
        }
        if (!self)
            co_return QList<ChatMessage>{};
        if (failure.isEmpty()) {
            sortInChatOrder(messages, m_clock());
            co_return messages;
        }
        qCWarning(lcChatController) << "loading room" << m_roomId << "failed, attempt" << attempt;
        if (attempt == kLoadAttempts)
            showChatError(m_screen, m_tr.text(QStringLiteral("Xabarlarni yuklashda xato: ")) + failure);
        QCoro::Task<> pause = QCoro::sleepFor(kRetryPause);
        co_await pause;
        if (!self)
            co_return QList<ChatMessage>{};
    }
    if (loadingStopped)
        loadingStopped(false);
    co_return QList<ChatMessage>{};
}

QCoro::Task<void> ChatController::onTyping() {
    const QPointer<ChatController> self(this);
    QCoro::Task<std::optional<kavsar::UserModel>> reading = m_service.client().userStorage().getCurrentUser();
    const std::optional<kavsar::UserModel> user = co_await reading;
    if (!self)
        co_return;
    const QString name = user && !user->username.isEmpty() ? user->username : QStringLiteral("Unknown");
    m_service.sendTyping(m_roomId, name);
}

QCoro::Task<void> ChatController::connectWebSocket(LiveHandlers handlers) {
    const QPointer<ChatController> self(this);
    QCoro::Task<QString> reading = m_service.client().userStorage().fetchUserId();
    const QString userId = co_await reading;
    if (!self)
        co_return;
    if (userId.isEmpty()) {
        showChatError(m_screen, m_tr.text(QStringLiteral("Foydalanuvchi ID topilmadi")));
        co_return;
    }
    QCoro::Task<void> connecting = m_service.connectWebSocket(m_roomId, m_screen, m_tr, std::move(handlers), userId);
    co_await connecting;
}

}  // namespace kavsar::chat
