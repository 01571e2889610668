#pragma once

// One voice recording behind a play/pause button: the player is made on the first use, the
// recording fetched once and kept for the next plays, and what the player reports (playing,
// position, length) kept for the view, which redraws on `changed`.

#include "kit/media/audio_devices.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace kavsar {

// "mm:ss" of the minutes within the hour and the seconds within the minute.
QString voiceTimeText(qint64 milliseconds);

class VoicePlayback : public QObject {
    Q_OBJECT

public:
    // Fetches the recording's bytes; empty when there is nothing to fetch.
    using Fetch = std::function<QCoro::Task<QByteArray>()>;

    // `formatHint` names the bytes' kind for the player ("voice.m4a"); `duration` is the length
    // known before the player says it.
    VoicePlayback(AudioPlayerFactory makePlayer, Fetch fetch, QString formatHint, qint64 duration,
                  QObject* parent);
    ~VoicePlayback() override;

    // The player, made now when it is not yet; none when it cannot be made.
    AudioPlayer* ensurePlayer();
    AudioPlayer* player() const { return m_player.get(); }

    // Pauses while playing, resumes when paused, else plays the recording (fetched first).
    void toggle();
    void seek(qint64 milliseconds);

    bool isPlaying() const { return m_playing; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetchAndPlay();
    void setPlaying(bool playing);

    AudioPlayerFactory m_makePlayer;
    Fetch m_fetch;
    QString m_formatHint;
    std::unique_ptr<AudioPlayer> m_player;
    QByteArray m_bytes;
    bool m_playing = false;
    bool m_fetching = false;
    qint64 m_duration;
    qint64 m_position = 0;
};

}  // namespace kavsar
