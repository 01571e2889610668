#pragma once

#include <QObject>
#include <QString>

namespace kavsar {

// What a page needs of a microphone: a permission to ask for, a recording into a file, and the
// file's path once it is stopped. Failures arrive as signals, never as a silent empty file.
class AudioRecorder : public QObject {
    Q_OBJECT

public:
    // The form of a voice note: AAC-LC in an MPEG-4 file.
    struct Settings {
        int bitRate = 128000;
        int sampleRate = 44100;
        int channels = 2;
    };

    using QObject::QObject;

    // True when the platform lets this program record: here, when a microphone is present.
    virtual bool requestPermission() = 0;
    // Starts recording into `filePath`; false (and failed()) when the recording cannot start.
    virtual bool start(const QString& filePath, const Settings& settings) = 0;
    // Stops a running recording; stopped() follows once the file is complete.
    virtual void stop() = 0;
    virtual bool isRecording() const = 0;

Q_SIGNALS:
    void stopped(const QString& filePath);
    void failed(const QString& reason);
};

}  // namespace kavsar
