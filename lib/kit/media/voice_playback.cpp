#include "kit/media/voice_playback.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcVoicePlayback, "kavsar.media.voice")

}  // namespace

QString voiceTimeText(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

VoicePlayback::VoicePlayback(AudioPlayerFactory makePlayer, Fetch fetch, QString formatHint, qint64 duration,
                             QObject* parent)
    : QObject(parent),
      m_makePlayer(makePlayer ? std::move(makePlayer) : AudioPlayerFactory(&makeDefaultAudioPlayer)),
      m_fetch(std::move(fetch)),
      m_formatHint(std::move(formatHint)),
      m_duration(duration) {}

VoicePlayback::~VoicePlayback() {
    if (!m_player)
        return;
    m_player->disconnect(this);
    m_player->stop();
}

AudioPlayer* VoicePlayback::ensurePlayer() {
    if (m_player)
        return m_player.get();
    m_player = m_makePlayer();
    if (!m_player)
        return nullptr;
    connect(m_player.get(), &AudioPlayer::started, this, [this] { setPlaying(true); });
    connect(m_player.get(), &AudioPlayer::paused, this, [this] { setPlaying(false); });
    connect(m_player.get(), &AudioPlayer::finished, this, [this] { setPlaying(false); });
    connect(m_player.get(), &AudioPlayer::failed, this, [this](const QString& reason) {
        qCWarning(lcVoicePlayback).noquote() << "voice recording cannot play:" << reason;
        setPlaying(false);
    });
    connect(m_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 milliseconds) {
        m_duration = milliseconds;
        Q_EMIT changed();
    });
    connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 milliseconds) {
        m_position = milliseconds;
        Q_EMIT changed();
    });
    return m_player.get();
}

void VoicePlayback::setPlaying(bool playing) {
    m_playing = playing;
    Q_EMIT changed();
}

void VoicePlayback::toggle() {
    if (!ensurePlayer())
        return;
    if (m_playing) {
        m_player->pause();
        return;
    }
    if (m_player->isPaused()) {
        m_player->resume();
        return;
    }
    if (!m_bytes.isEmpty()) {
        m_player->playBuffer(m_bytes, m_formatHint);
        return;
    }
    fetchAndPlay();
}

void VoicePlayback::seek(qint64 milliseconds) {
    if (m_player)
        m_player->setPosition(milliseconds);
}

QCoro::Task<void> VoicePlayback::fetchAndPlay() {
    if (m_fetching || !m_fetch)
        co_return;
    m_fetching = true;
    const QPointer<VoicePlayback> self(this);
    QByteArray bytes;
    try {
        QCoro::Task<QByteArray> fetching = m_fetch();
        bytes = co_await fetching;
    } catch (const std::exception& error) {
        qCWarning(lcVoicePlayback) << "voice recording cannot be fetched:" << error.what();
    }
    if (!self)
        co_return;
    m_fetching = false;
    if (bytes.isEmpty())
        co_return;
    m_bytes = bytes;
    m_player->playBuffer(m_bytes, m_formatHint);
}

}  // namespace kavsar
