#include "kit/media/audio_devices.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QUrl>

#include <algorithm>

namespace kavsar {

namespace {

class QtAudioRecorder final : public AudioRecorder {
public:
    QtAudioRecorder() {
        m_session.setRecorder(&m_recorder);
        connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
            if (state != QMediaRecorder::StoppedState || !m_running)
                return;
            m_running = false;
            if (m_recorder.error() == QMediaRecorder::NoError)
                Q_EMIT stopped(m_recorder.actualLocation().toLocalFile());
        });
        connect(&m_recorder, &QMediaRecorder::errorOccurred, this,
                [this](QMediaRecorder::Error, const QString& reason) {
                    m_running = false;
                    Q_EMIT failed(reason);
                });
    }

    bool requestPermission() override { return !QMediaDevices::audioInputs().isEmpty(); }

    bool start(const QString& filePath, const Settings& settings) override {
        if (m_running)
            return false;
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            Q_EMIT failed(QStringLiteral("no microphone"));
            return false;
        }
        m_input = std::make_unique<QAudioInput>(device);
        m_session.setAudioInput(m_input.get());
        QMediaFormat format(QMediaFormat::MPEG4);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder.setMediaFormat(format);
        m_recorder.setAudioBitRate(settings.bitRate);
        m_recorder.setAudioSampleRate(settings.sampleRate);
        m_recorder.setAudioChannelCount(settings.channels);
        m_recorder.setOutputLocation(QUrl::fromLocalFile(filePath));
        m_running = true;
        m_recorder.record();
        return m_running;
    }

    void stop() override {
        if (m_running)
            m_recorder.stop();
    }

    bool isRecording() const override { return m_running; }

private:
    QMediaCaptureSession m_session;
    QMediaRecorder m_recorder;
    std::unique_ptr<QAudioInput> m_input;
    bool m_running = false;
};

class QtAudioPlayer final : public AudioPlayer {
public:
    QtAudioPlayer() {
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::PlayingState) {
                m_state = State::playing;
                Q_EMIT started();
            } else if (state == QMediaPlayer::PausedState && m_state != State::stopped) {
                m_state = State::paused;
                Q_EMIT paused();
            } else if (state == QMediaPlayer::StoppedState && m_state != State::stopped) {
                m_state = State::stopped;
                Q_EMIT finished();
            }
        });
        connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& reason) {
            m_state = State::stopped;
            Q_EMIT failed(reason);
        });
        connect(&m_player, &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
        connect(&m_player, &QMediaPlayer::durationChanged, this, &AudioPlayer::durationChanged);
    }

    void playFile(const QString& filePath) override {
        if (!prepare())
            return;
        m_player.setSource(QUrl::fromLocalFile(filePath));
        begin();
    }

    void playBuffer(const QByteArray& data, const QString& formatHint) override {
        if (!prepare())
            return;
        // The player reads the device while it plays, so the copy lives until the next sound.
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        m_player.setSourceDevice(buffer.get(), QUrl(formatHint));
        m_buffer = std::move(buffer);
        begin();
    }

    void stop() override {
        if (m_player.playbackState() != QMediaPlayer::StoppedState)
            m_player.stop();
        m_state = State::stopped;
    }

    void pause() override {
        if (m_state == State::playing)
            m_player.pause();
    }

    void resume() override {
        if (m_state == State::paused)
            m_player.play();
    }

    void setPosition(qint64 milliseconds) override { m_player.setPosition(std::max<qint64>(0, milliseconds)); }

    bool isPlaying() const override { return m_state == State::playing; }
    bool isPaused() const override { return m_state == State::paused; }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }

private:
    enum class State { stopped, playing, paused };

    // Qt 6.4's FFmpeg backend crashes in its audio thread when it plays with no output device,
    // so a machine without one is told so instead.
    bool prepare() {
        stop();
        if (QMediaDevices::audioOutputs().isEmpty()) {
            Q_EMIT failed(QStringLiteral("no audio output device"));
            return false;
        }
        m_output.setDevice(QMediaDevices::defaultAudioOutput());
        // Set before the source: a source that cannot be read fails at once and clears it.
        m_state = State::playing;
        return true;
    }

    void begin() {
        if (m_state == State::playing)
            m_player.play();
    }

    QAudioOutput m_output;
    // Declared before the player, so it outlives it: the player's reading thread may still be
    // at the device while the player is being destroyed.
    std::unique_ptr<QBuffer> m_buffer;
    QMediaPlayer m_player;
    State m_state = State::stopped;
};

}  // namespace

void chooseMediaBackend() {
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
#endif
}

std::unique_ptr<AudioRecorder> makeDefaultAudioRecorder() {
    chooseMediaBackend();
    return std::make_unique<QtAudioRecorder>();
}

std::unique_ptr<AudioPlayer> makeDefaultAudioPlayer() {
    chooseMediaBackend();
    return std::make_unique<QtAudioPlayer>();
}

AudioDevices defaultAudioDevices() {
    return {&makeDefaultAudioRecorder, &makeDefaultAudioPlayer};
}

}  // namespace kavsar
