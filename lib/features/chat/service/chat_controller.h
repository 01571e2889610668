#pragma once

// Between a private room's screen and its ChatService: messages are listed at once as
// pending and confirmed or marked failed when the server answers, the room is loaded with
// retries, and typing notices go out under the signed-in user's name. Its notices are in the
// interface language of the moment they show.

#include "core/page_fwd.h"
#include "features/chat/service/chat_service.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>

namespace kavsar::chat {

class ChatController : public QObject {
    Q_OBJECT

public:
    static constexpr int kLoadAttempts = 3;
    static constexpr std::chrono::milliseconds kRetryPause{1000};

    using ListChanged = std::function<void(QList<ChatMessage>)>;
    using CurrentList = std::function<QList<ChatMessage>()>;
    using Clock = std::function<QDateTime()>;

    ChatController(ChatService& service, const Tr& tr, QWidget* screen, QString roomId, QLineEdit* input,
                   QObject* parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Lists the pending message through `onList`, sends it, and lists the confirmed or failed
    // copy. The final change is made on the screen's list as it is by then (`current`), so
    // live messages, seen marks and other sends that arrived meanwhile stay.
    QCoro::Task<void> sendMessage(QList<ChatMessage> messages, QString senderId, QString messageType, QString text,
                                  ListChanged onList, CurrentList current,
                                  std::optional<QString> fileUrl = std::nullopt);
    // The room's messages oldest first, or an empty list after its own notices and retries.
    QCoro::Task<QList<ChatMessage>> loadMessages(std::function<void(bool)> loadingStopped = {});
    QCoro::Task<bool> checkChatRoomExists();
    QCoro::Task<void> onTyping();
    QCoro::Task<void> connectWebSocket(LiveHandlers handlers);

    // "temp-" and the sending moment in milliseconds; never the same twice in one run, even
    // for two messages sent within one millisecond.
    static QString nextTemporaryId(qint64 nowMs);

private:
    ChatService& m_service;
    const Tr& m_tr;
    QPointer<QWidget> m_screen;
    QString m_roomId;
    QPointer<QLineEdit> m_input;
    Clock m_clock;
};

}  // namespace kavsar::chat
