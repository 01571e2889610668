#pragma once

#include "features/leads/edits/lid_edit_dialogs.h"
#include "features/leads/models/lid_records.h"
#include "kit/media/audio_devices.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QSlider;
class QTimer;

namespace kavsar {
class Tr;
}

namespace kavsar::leads {

class LidsPageState;

// The time left until a lead's call-back, or how long it is overdue, ticking every second:
// "3s 20d qoldi • 12.03.2026 09:15".
class LidCallbackCountdown : public QWidget {
    Q_OBJECT

public:
    LidCallbackCountdown(QDateTime callbackAt, const Tr& tr, QWidget* parent = nullptr, LidClock now = {});
    QString text() const;
    bool isOverdue() const;
    // Takes the time again and redraws (the timer does this every second).
    void tick();

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDateTime m_callbackAt;
    const Tr& m_tr;
    LidClock m_now;
    QDateTime m_current;
    QLabel* m_icon;
    QLabel* m_text;
    QTimer* m_timer;
};

using RecordingLoader = std::function<QCoro::Task<QByteArray>(LidCallRecording)>;

// One recorded call: its bytes are fetched at the first press and played from memory; pause,
// resume and seek by the slider; a failure leaves it stopped with "Audio ochilmadi: " and why.
class CallRecordingPlayer : public QWidget {
    Q_OBJECT

public:
    CallRecordingPlayer(LidCallRecording recording, RecordingLoader loader, QString title, QString subtitle,
                        const AudioPlayerFactory& makePlayer, const Tr& tr, QWidget* parent = nullptr);
    ~CallRecordingPlayer() override;

    QCoro::Task<void> togglePlayback();
    void seek(double milliseconds);

    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }
    bool isPlaying() const { return m_playing; }
    QString errorText() const;
    QSlider* slider() const { return m_slider; }
    QToolButton* playButton() const { return m_play; }
    AudioPlayer* audio() const { return m_player.get(); }

private:
    void refresh();

    LidCallRecording m_recording;
    RecordingLoader m_loader;
    const Tr& m_tr;
    std::unique_ptr<AudioPlayer> m_player;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_playing = false;
    QLabel* m_error;
    QLabel* m_positionText;
    QLabel* m_durationText;
    QSlider* m_slider;
    QToolButton* m_play;
    QLabel* m_spinner;
};

// The lead's sheet: its header pills, main lines, rejection reason, Meta ad lines, note, the
// recorded calls with a player each, and the form's answers.
class LidDetailSheet : public AppDialog {
    Q_OBJECT

public:
    LidDetailSheet(LidItem lid, LidsPageState& state, RecordingLoader loader, AudioPlayerFactory makePlayer,
                   QWidget* parent = nullptr);
    const LidItem& lid() const { return m_lid; }
    QList<CallRecordingPlayer*> players() const;

private:
    LidItem m_lid;
};

// Fetches the full lead (silently keeping the card's copy when that fails), puts it on the
// board and shows the sheet; completes when the sheet is closed. Recordings are fetched only
// from the server's own address.
QCoro::Task<void> showLidDetails(LidsPageState& state, LidItem lid, AudioPlayerFactory makePlayer = {});

// The text the lead's social chat is searched by: its name, else the first name-, user- or
// phone-like value; empty when there is none.
QString lidChatQuery(const LidItem& lid);

// Asks "Qaysi chat ochilsin?" and goes to the social chat of the chosen platform searched by
// the lead. `go` takes the location; by default the router above the page.
QCoro::Task<void> openSocialChat(LidsPageState& state, LidItem lid, std::function<void(QString)> go = {});

}  // namespace kavsar::leads
