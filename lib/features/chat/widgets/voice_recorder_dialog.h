#pragma once

// Records one voice note of at most a minute: a counter of seconds, "Bekor qilish" and
// "To‘xtatish". It closes with the recording's path, or with none when cancelled.

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QTimer>

#include <optional>

namespace kavsar {
class AudioRecorder;
}  // namespace kavsar

namespace kavsar::chat {

class VoiceRecorderDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr int kLimitSeconds = 60;

    VoiceRecorderDialog(const Tr& tr, AudioRecorder& recorder, QString path, QWidget* parent = nullptr);
    ~VoiceRecorderDialog() override;

    const std::optional<QString>& recordedPath() const { return m_result; }
    int elapsedSeconds() const { return m_seconds; }

    void _startRecording();
    void _startTimer();
    void _stopAndClose();
    void cancel();

private:
    void tick();

    const Tr& m_tr;
    QPointer<AudioRecorder> m_recorder;
    QString m_path;
    QTimer m_timer;
    int m_seconds = 0;
    QLabel* m_counter;
    std::optional<QString> m_result;
};

}  // namespace kavsar::chat
