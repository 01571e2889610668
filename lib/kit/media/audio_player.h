#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace kavsar {

// What a page needs of a loudspeaker: play a file or a recording held in memory, pause and
// resume it, move within it, stop, and hear where it is, how long it is, when playing ended or
// could not start.
class AudioPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void playFile(const QString& filePath) = 0;
    // `data` is copied; `formatHint` is a file name or MIME type that tells the decoder the kind
    // ("note.m4a", "audio/wav").
    virtual void playBuffer(const QByteArray& data, const QString& formatHint) = 0;
    virtual void stop() = 0;
    // Holds a playing sound where it is; resume() goes on from there (or from where
    // setPosition() moved it meanwhile). Neither does anything in another state.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setPosition(qint64 milliseconds) = 0;
    // True from playFile/playBuffer or resume() until paused, finished or failed.
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    virtual qint64 position() const = 0;
    // 0 until the decoder knows the length.
    virtual qint64 duration() const = 0;

Q_SIGNALS:
    // Playing began or resumed.
    void started();
    void paused();
    // Playing reached the end of the sound, or stop() was called.
    void finished();
    void failed(const QString& reason);
    void positionChanged(qint64 milliseconds);
    void durationChanged(qint64 milliseconds);
};

}  // namespace kavsar
