#pragma once

// One chat room, live: its messages, a typing mark while someone else types, and the input
// row for text, a picture and a voice note. The private room (ChatScreen, also the support
// room) lists a sent message at once as pending through its ChatController; the group room
// (ChatGroupScreen) lists it when the server broadcasts it back.

#include "core/page_fwd.h"
#include "features/chat/models/chat_records.h"
#include "features/chat/service/chat_controller.h"
#include "features/chat/service/chat_service.h"
#include "kit/media/audio_devices.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::chat {

class ChatInputWidget;

// What a room screen uses besides the REST client; tests hand in fakes.
struct RoomServices {
    AudioDevices audio;
    // Lets the user choose a picture; none when cancelled.
    std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget* context)> pickImage;
    std::function<void(const QUrl&)> openLink;
    // The live endpoint; empty: the deployment setting.
    QUrl liveEndpoint;
    // Where voice notes are recorded; empty: the system's temporary folder.
    QString recordingFolder;
    std::function<QDateTime()> clock;

    static RoomServices standard();
};

class ChatRoomScreen : public QWidget {
    Q_OBJECT

public:
    enum class Kind { privateRoom, groupRoom };
    static constexpr std::chrono::milliseconds kTypingShown{2000};

    ~ChatRoomScreen() override;

    const QList<ChatMessage>& messages() const { return m_messages; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> typingName() const { return m_typingName; }
    ChatService& service() { return *m_chatService; }
    ChatInputWidget* input() const { return m_input; }
    QString title() const;

    // The live callbacks, as the connection calls them.
    void onLiveMessage(const ChatMessage& message);
    void onSeen(const QString& userId);
    void onTypingNotice(const QString& userName);

    QCoro::Task<void> _loadMessages();
    QCoro::Task<void> _onSendMessage();
    QCoro::Task<void> pickImageAndSend();
    QCoro::Task<void> _startRecordingFlow();

Q_SIGNALS:
    // The messages, the loading flag or the typing mark changed.
    void changed();
    // The live connection is up (or could not be made).
    void liveReady(bool connected);
    // The live connection came back after it was lost; the room reads what it missed.
    void liveRestored();

protected:
    ChatRoomScreen(Kind kind, ApiClient& client, const Tr& tr, QString roomId, QString title, QString seenCheckId,
                   RoomServices services, QWidget* parent);

private:
    QCoro::Task<void> _initialize();
    QCoro::Task<void> _connectWebSocket();
    QCoro::Task<void> readMissedMessages();
    QCoro::Task<void> _confirmSendAudio();
    QCoro::Task<void> sendAttachment(QByteArray bytes, QString fileName, QString type, QString failurePrefix);
    void _onTyping();
    void _scrollToBottom();
    void setMessages(QList<ChatMessage> messages);
    void render();
    // The typing mark alone: the bubbles (and a voice note playing in one) stay.
    void renderTyping();
    void showNotice(const QString& text);
    QDateTime now() const;

    Kind m_kind;
    ApiClient& m_client;
    const Tr& m_tr;
    QString m_roomId;
    QString m_title;
    QString m_seenCheckId;
    RoomServices m_services;
    std::unique_ptr<ChatService> m_chatService;
    ChatController* m_chatController = nullptr;
    std::unique_ptr<ImageSource> m_images;
    QList<ChatMessage> m_messages;
    bool m_loading = true;
    std::optional<QString> m_typingName;
    std::optional<QString> m_ownUserId;
    std::optional<QString> m_ownUserName;
    std::optional<QString> m_recordedFile;
    bool m_recording = false;
    bool m_leaving = false;

    QLabel* m_titleLabel;
    QStackedWidget* m_body;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    QLabel* m_typing;
    ChatInputWidget* m_input;
};

// The private room: the partner's first name as title, the partner's id for the seen mark.
class ChatScreen : public ChatRoomScreen {
    Q_OBJECT
public:
    ChatScreen(ApiClient& client, const Tr& tr, QString roomId, UserModel partner, RoomServices services = {},
               QWidget* parent = nullptr);
};

class ChatGroupScreen : public ChatRoomScreen {
    Q_OBJECT
public:
    ChatGroupScreen(ApiClient& client, const Tr& tr, QString roomId, QString title, RoomServices services = {},
                    QWidget* parent = nullptr);
};

}  // namespace kavsar::chat
