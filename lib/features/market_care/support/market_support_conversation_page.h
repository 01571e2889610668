#pragma once

// One support conversation with a shopper: the messages, polled every 5 s and marked read by
// the business after each load, and the business's answers as text, a picture or a voice
// message. Opened over the inbox, which hands it its service and the tapped conversation.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/market_care/support/market_support_records.h"
#include "kit/media/audio_devices.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class MultiLineInput;
}  // namespace kavsar

namespace kavsar::market_care {

class MarketSupportService;
class SupportMessageBubble;

// What the support pages use besides the client; tests hand in fakes.
struct MarketSupportPageServices {
    AudioDevices audio;
    // Lets the user choose one picture; none when cancelled.
    std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget* context)> pickImage;
    // Milliseconds since the epoch.
    std::function<qint64()> now;
    // Where recordings go; empty: this user's own temporary folder.
    QString recordingFolder;

    // Fills what is not set with the program's own devices, picker and clock.
    MarketSupportPageServices completed() const;
};

// What one send carries: text alone, or the bytes of a picture or a recording with it.
struct SupportPayload {
    std::optional<QByteArray> bytes;
    QString contentType;
    std::optional<qint64> durationMs;
    QString filename;
    QString message;
    QString messageType = QStringLiteral("TEXT");
};

class MarketSupportConversationPage : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPollInterval{5000};

    MarketSupportConversationPage(MarketSupportService& service, const Tr& tr, MarketSupportConversation conversation,
                                  MarketSupportPageServices services, std::function<void()> onClose = {},
                                  QWidget* parent = nullptr);
    ~MarketSupportConversationPage() override;

    const MarketSupportConversation& conversation() const { return m_conversation; }
    const QList<MarketSupportMessage>& messages() const { return m_messages; }
    bool isLoading() const { return m_loading; }
    bool isSending() const { return m_sending; }
    bool isRecording() const { return m_recording; }
    int recordedSeconds() const { return m_seconds; }
    const std::optional<QString>& errorText() const { return m_error; }
    MultiLineInput* textField() const { return m_field; }
    QTimer& pollTimer() { return m_pollTimer; }
    QList<SupportMessageBubble*> bubbles() const;

    // True when the messages were read.
    QCoro::Task<bool> _load(bool silent = false);
    // The poll timer's tick: a silent load, skipped while an earlier load is still out.
    void pollTick();
    QCoro::Task<void> _sendText();
    QCoro::Task<void> _sendImage();
    void _toggleRecording();
    QCoro::Task<void> _sendPayload(SupportPayload payload);
    // A read list put on the page: bubbles are made only for messages that changed.
    void applyMessages(QList<MarketSupportMessage> messages, bool animate);

    // The attachment's address under the REST base address; empty without an id.
    static QUrl _mediaUrl(const QUrl& base, const std::optional<QString>& attachmentId);
    static QString _imageContentType(const QString& fileName);

Q_SIGNALS:
    // The list, a flag or the error text changed.
    void changed();

private:
    void startRecording();
    void stopRecording();
    void recordingStopped(const QString& path);
    void recorderFailed(const QString& reason);
    void syncBubbles();
    void render();
    void _scrollToBottom(bool animate);
    void _showMessage(const QString& text, bool error = true);

    MarketSupportService& m_service;
    const Tr& m_tr;
    MarketSupportConversation m_conversation;
    MarketSupportPageServices m_services;
    std::function<void()> m_onClose;
    QList<MarketSupportMessage> m_messages;
    bool m_loading = true;
    bool m_sending = false;
    bool m_recording = false;
    bool m_awaitingRecording = false;
    int m_seconds = 0;
    int m_recordedSeconds = 0;
    std::optional<QString> m_error;
    LatestLoad m_loads;
    int m_loadsOut = 0;
    QTimer m_pollTimer;
    QTimer m_recordingTimer;
    std::unique_ptr<AudioRecorder> m_recorder;

    QStackedWidget* m_body;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QLabel* m_errorLabel;
    QStackedWidget* m_composer;
    QToolButton* m_picture;
    MultiLineInput* m_field;
    QStackedWidget* m_actionHost;
    QToolButton* m_action;
    QLabel* m_recordingText;
};

}  // namespace kavsar::market_care
