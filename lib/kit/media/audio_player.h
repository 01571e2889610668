#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace kavsar {

// What a page needs of a loudspeaker: play a file or a recording held in memory, stop, and
// hear when playing ended or could not start.
class AudioPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void playFile(const QString& filePath) = 0;
    // `data` is copied; `formatHint` is a file name or MIME type that tells the decoder the kind
    // ("note.m4a", "audio/wav").
    virtual void playBuffer(const QByteArray& data, const QString& formatHint) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

Q_SIGNALS:
    void started();
    // Playing reached the end of the sound, or stop() was called.
    void finished();
    void failed(const QString& reason);
};

}  // namespace kavsar
