#pragma once

// A microphone and a loudspeaker that a test drives: the recorder writes (and closes) a small file
// of its own when stopped (or fails as told), the player remembers what it was asked to play.

#include "kit/media/audio_devices.h"

#include <QFile>
#include <QStringList>

namespace kavsar::testing {

class FakeAudioRecorder : public AudioRecorder {
public:
    bool requestPermission() override {
        ++permissionRequests;
        return permissionGranted;
    }
    bool start(const QString& filePath, const Settings& used) override {
        if (!startSucceeds) {
            Q_EMIT failed(QStringLiteral("fake microphone refused"));
            return false;
        }
        path = filePath;
        settings = used;
        recording = true;
        return true;
    }
    void stop() override {
        if (!recording)
            return;
        recording = false;
        // Closed before it is announced, as a real recorder's file is complete by then.
        {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
        }
        Q_EMIT stopped(path);
    }
    bool isRecording() const override { return recording; }

    bool permissionGranted = true;
    bool startSucceeds = true;
    QByteArray content = QByteArrayLiteral("fake voice note");
    QString path;
    Settings settings;
    bool recording = false;
    int permissionRequests = 0;
};

class FakeAudioPlayer : public AudioPlayer {
public:
    void playFile(const QString& filePath) override {
        played.append(filePath);
        begin();
    }
    void playBuffer(const QByteArray& data, const QString& formatHint) override {
        buffers.append(data);
        played.append(formatHint);
        begin();
    }
    void stop() override {
        if (state == State::stopped)
            return;
        state = State::stopped;
        Q_EMIT finished();
    }
    void pause() override {
        if (state != State::playing)
            return;
        state = State::paused;
        Q_EMIT paused();
    }
    void resume() override {
        if (state != State::paused)
            return;
        state = State::playing;
        Q_EMIT started();
    }
    void setPosition(qint64 milliseconds) override {
        seeks.append(milliseconds);
        report(milliseconds);
    }
    bool isPlaying() const override { return state == State::playing; }
    bool isPaused() const override { return state == State::paused; }
    qint64 position() const override { return at; }
    qint64 duration() const override { return length; }

    // What the decoder would say as the sound goes on.
    void report(qint64 milliseconds) {
        at = milliseconds;
        Q_EMIT positionChanged(milliseconds);
    }
    void reportDuration(qint64 milliseconds) {
        length = milliseconds;
        Q_EMIT durationChanged(milliseconds);
    }

    enum class State { stopped, playing, paused };
    QStringList played;
    QList<QByteArray> buffers;
    QList<qint64> seeks;
    State state = State::stopped;
    qint64 at = 0;
    qint64 length = 0;

private:
    // A new sound starts from its beginning.
    void begin() {
        state = State::playing;
        report(0);
        Q_EMIT started();
    }
};

// Devices that hand out the given fakes once each (the page owns what it is given); later
// calls make fresh ones.
inline AudioDevices fakeAudioDevices(FakeAudioRecorder*& recorder, FakeAudioPlayer*& player) {
    return {[&recorder]() -> std::unique_ptr<AudioRecorder> {
                auto made = std::make_unique<FakeAudioRecorder>();
                recorder = made.get();
                return made;
            },
            [&player]() -> std::unique_ptr<AudioPlayer> {
                auto made = std::make_unique<FakeAudioPlayer>();
                player = made.get();
                return made;
            }};
}

}  // namespace kavsar::testing
