#pragma once

// The live chat between the business and one messenger customer: the history newest at the
// bottom with older pages loaded from the top, whether the customer is online or typing, and
// sending text, files and recorded voice. Own messages are listed at once as "SENDING" and
// the server's echo on the chat topic takes their place, so none is listed twice.

#include "core/page_fwd.h"
#include "features/messenger_chat/service/tg_messenger_records.h"
#include "kit/media/audio_devices.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/fwd.hpp>

#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace toolkit::stomp {
class StompClient;
}

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::messenger_chat {

class TgChatInputBar;
class TgTelegramChatService;

// What a messenger page uses besides the REST client; tests hand in fakes.
struct TgChatPageServices {
    AudioDevices audio;
    // Lets the user choose one file of any kind; none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> pickFile;
    // Opens an address outside the program; only http(s) ever reaches it.
    std::function<void(const QUrl&)> openLink;
    // The live endpoint; empty: derived from the REST base address.
    QUrl liveEndpoint;
    // Where recordings go; empty: this user's temporary folder.
    QString recordingFolder;
    // Milliseconds since the epoch.
    std::function<qint64()> now;
    // Opens the customer's own page (by the customer's id); none: the chat offers none.
    std::function<void(const QString& customerId)> openCustomer;

    static TgChatPageServices standard();
    // Fills what is not set from standard().
    TgChatPageServices completed() const;
};

class TgTelegramChatPage : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kReadMarkDelay{300};
    static constexpr std::chrono::milliseconds kTypingShown{4000};
    static constexpr int kOlderEdge = 80;

    TgTelegramChatPage(ApiClient& client, const Tr& tr, QString businessId, QString customerId, QString customerName,
                       TgChatPageServices services = {}, std::function<void()> onBack = {}, QWidget* parent = nullptr);
    ~TgTelegramChatPage() override;

    const QList<TgMessageEntry>& messages() const { return m_history.messages(); }
    bool isLoading() const { return m_loading; }
    bool isLoadingOlder() const { return m_loadingOlder; }
    bool hasOlder() const { return m_hasOlder; }
    int oldestPage() const { return m_oldestPage; }
    bool customerOnline() const { return m_customerOnline; }
    bool customerTyping() const { return m_customerTyping; }
    std::optional<qint64> lastSeen() const { return m_lastSeen; }
    QString _presenceSubtitle() const;
    TgChatInputBar* inputBar() const { return m_input; }
    QScrollArea* messageList() const { return m_scroll; }
    toolkit::stomp::StompClient* liveClient() const;
    const QString& customerId() const { return m_customerId; }

    QCoro::Task<void> _loadLatestPage();
    QCoro::Task<void> _loadOlderPage();
    void _mergeOrAppendFromWs(const TgMessageEntry& message);
    void _readAllDebounced();
    QCoro::Task<void> _sendText(QString text);
    QCoro::Task<void> _pickAndSendFile();
    QCoro::Task<void> _sendRecordedVoice(QString filePath);
    void _notifyTyping(bool typing);
    // Plays an audio or voice message: downloaded from the attachment store when it is the
    // business's own or its id is an attachment id, from the messenger's store otherwise.
    QCoro::Task<void> playEntry(TgMessageEntry entry);

    // "PHOTO", "AUDIO", "VOICE", "VIDEO" or "DOCUMENT" by the file's extension.
    static QString typeForFile(const QString& path);

Q_SIGNALS:
    // The list, the loading flags or the customer's state changed.
    void changed();

protected:
    // The bubbles follow the list's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> _connectWs();
    QCoro::Task<void> _readAllNow();
    void _appendPending(const QString& type, std::optional<QString> text, std::optional<QString> fileId);
    void _scrollToBottom();
    void _showSnack(const QString& message, bool error = false);
    void onScrolled(int value);
    void onTypingFrame(const boost::json::object& body);
    void onPresenceFrame(const boost::json::object& body);
    void sendPresence(const QString& state);
    QWidget* makeBubble(const TgMessageEntry& entry);
    void rebuildBubbles();
    void insertBubble(int index, const TgMessageEntry& entry);
    void replaceBubble(int index, const TgMessageEntry& entry);
    void fitBubbles();
    void renderHeader();
    void renderBody();
    qint64 now() const { return m_services.now(); }

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    QString m_customerId;
    QString m_customerName;
    TgChatPageServices m_services;
    std::unique_ptr<TgTelegramChatService> m_service;
    std::unique_ptr<ImageSource> m_images;
    std::unique_ptr<AudioPlayer> m_player;
    std::function<void()> m_onBack;
    QUrl m_wsUri;
    QString m_chatTopic;
    QString m_typingTopic;
    QString m_presenceTopic;

    TgChatHistory m_history;
    int m_oldestPage = 0;
    int m_lastPage = 0;
    bool m_hasOlder = true;
    bool m_loadingOlder = false;
    bool m_loading = true;
    // Newest answer wins: an older page asked for before the newest page was loaded again
    // belongs to a list that is gone.
    quint64 m_generation = 0;
    bool m_customerOnline = false;
    bool m_customerTyping = false;
    std::optional<qint64> m_lastSeen;
    QTimer m_readTimer;
    bool m_readInFlight = false;
    bool m_sendingFile = false;
    bool m_leaving = false;
    // The STOMP client, held as its base so this header needs no WebSocket headers.
    QPointer<QObject> m_live;
    QPointer<QObject> m_scrollingDown;

    QLabel* m_onlineDot;
    QLabel* m_nameLabel;
    QLabel* m_subtitle;
    QStackedWidget* m_body;
    QScrollArea* m_scroll;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    TgChatInputBar* m_input;
};

}  // namespace kavsar::messenger_chat
