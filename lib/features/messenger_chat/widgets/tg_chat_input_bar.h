#pragma once

// The bottom bar of a messenger chat: attach a file, type (reporting typing, and its end
// 800 ms after the last key), send, or record a voice message with the kit's recorder (a
// click on the microphone starts and stops, holding it records until released).

#include "core/page_fwd.h"
#include "kit/media/audio_devices.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace kavsar::messenger_chat {

struct TgChatInputActions {
    std::function<QCoro::Task<void>(QString text)> sendText;
    std::function<void()> pickFile;
    std::function<QCoro::Task<void>(QString filePath)> sendRecordedVoice;
    std::function<void(bool typing)> typingChanged;
};

class TgChatInputBar : public QFrame {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTypingPause{800};
    static constexpr std::chrono::milliseconds kHoldToRecord{400};
    static constexpr int kVoiceBitRate = 96000;

    // `recordingFolder`: where recordings go; empty: this user's temporary folder.
    TgChatInputBar(const Tr& tr, TgChatInputActions actions, AudioRecorderFactory makeRecorder,
                   QString recordingFolder = {}, QWidget* parent = nullptr);
    ~TgChatInputBar() override;

    QPlainTextEdit* field() const { return m_field; }
    QToolButton* attachButton() const { return m_attach; }
    // The round button at the right: send, stop or microphone.
    QToolButton* actionButton() const { return m_action; }
    QToolButton* stopButton() const { return m_stop; }
    bool isRecording() const { return m_recording; }
    // "send", "stop" or "mic".
    QString actionIcon() const { return m_actionIcon; }

    void _onChanged();
    QCoro::Task<void> _sendText();
    void _startRecord();
    QCoro::Task<void> _stopAndSendRecord();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void fitHeight();
    void onActionPressed();
    void onActionReleased();

    const Tr& m_tr;
    TgChatInputActions m_actions;
    std::unique_ptr<AudioRecorder> m_recorder;
    QString m_recordingFolder;
    bool m_recording = false;
    bool m_stopping = false;
    bool m_heldToRecord = false;
    QTimer m_typingTimer;
    QTimer m_holdTimer;
    QString m_actionIcon;
    QToolButton* m_attach;
    QStackedWidget* m_middle;
    QPlainTextEdit* m_field;
    QLabel* m_recordingText;
    QToolButton* m_stop;
    QToolButton* m_action;
};

}  // namespace kavsar::messenger_chat
