#pragma once

// One support message as a bubble: the business's on the right on a dark ground, the
// shopper's on the left on white with the sender's name; a picture or a voice message above
// the text, the time and, on the business's own, whether the shopper has read it.

#include "core/page_fwd.h"
#include "features/market_care/support/market_support_records.h"
#include "kit/media/voice_playback.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QUrl>

#include <functional>
#include <memory>

class QSlider;

namespace kavsar::market_care {

// The recording's bytes from its address.
using SupportDownload = std::function<QCoro::Task<QByteArray>(QUrl address)>;

// The player inside a voice message: play and pause, a slider over the milliseconds and the
// position against the length. The recording is fetched on the first play and kept.
class SupportAudioPlayer : public QFrame {
    Q_OBJECT

public:
    SupportAudioPlayer(const Tr& tr, QUrl address, std::optional<qint64> durationMs, bool mine,
                       AudioPlayerFactory makePlayer, SupportDownload download, QWidget* parent = nullptr);
    ~SupportAudioPlayer() override;

    bool isPlaying() const;
    qint64 total() const;
    QString timeText() const;
    QSlider* slider() const { return m_slider; }
    AudioPlayer* player() const;
    void _toggle();

private:
    void redraw();

    const Tr& m_tr;
    VoicePlayback* m_playback;
    QToolButton* m_button;
    QSlider* m_slider;
    QLabel* m_time;
};

struct SupportBubbleServices {
    const Tr* tr = nullptr;
    // The address of an attachment; empty when the message has none that can be fetched.
    std::function<QUrl(const std::optional<QString>& attachmentId)> mediaUrl;
    std::function<void(QUrl)> showImage;
    AudioPlayerFactory makePlayer;
    SupportDownload download;
};

class SupportMessageBubble : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 360;

    SupportMessageBubble(MarketSupportMessage message, const SupportBubbleServices& services,
                         QWidget* parent = nullptr);

    const MarketSupportMessage& message() const { return m_message; }
    SupportAudioPlayer* audioPlayer() const { return m_audio; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MarketSupportMessage m_message;
    std::function<void(QUrl)> m_showImage;
    QUrl m_picture;
    QWidget* m_pictureWidget = nullptr;
    SupportAudioPlayer* m_audio = nullptr;
};

// "mm:ss" of the whole minutes within the hour and the seconds within the minute.
QString supportFormatDuration(qint64 milliseconds);
// The local time as "HH:mm".
QString supportClockTime(const QDateTime& at);

}  // namespace kavsar::market_care
