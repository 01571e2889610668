#pragma once

// A voice note inside a bubble: play and pause, a slider over its whole seconds and the
// position against the length. The recording is downloaded once, on the first play.

#include "core/page_fwd.h"
#include "kit/media/voice_playback.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>

#include <functional>

namespace kavsar::chat {

class AudioPlayerWidget : public QFrame {
    Q_OBJECT

public:
    using Download = std::function<QCoro::Task<QByteArray>(QString address)>;

    // The button's tool tip is in the interface language of `tr` and follows a change.
    AudioPlayerWidget(const Tr& tr, QString address, Download download, QWidget* parent = nullptr,
                      AudioPlayerFactory makePlayer = {});
    ~AudioPlayerWidget() override;

    // "mm:ss" of the minutes within the hour and the seconds within the minute.
    static QString _formatTime(qint64 milliseconds);

    bool isPlaying() const;
    QSlider* slider() const { return m_slider; }
    QString timeText() const;
    void _togglePlayPause();

private:
    void redraw();

    VoicePlayback* m_playback;
    QToolButton* m_button;
    QSlider* m_slider;
    QLabel* m_time;
};

}  // namespace kavsar::chat
