#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kavsar::counter {

// What the counter's scanner dialog needs of a camera: a picture to show, detections while it
// runs, and an honest word when there is no camera to run.
class CameraScanner : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts looking; a camera that cannot start reports failed() instead (asynchronously).
    virtual void start() = 0;
    virtual void stop() = 0;
    // The live picture, owned by `parent`.
    virtual QWidget* createPreview(QWidget* parent) = 0;

Q_SIGNALS:
    // The raw values of the barcodes seen in one picture, in the order the decoder gave them;
    // a value may be empty when a code was seen but not read.
    void detected(const QStringList& rawValues);
    void failed(const QString& reason);
};

using CameraScannerFactory = std::function<std::unique_ptr<CameraScanner>()>;

// This build has no camera support: it says so instead of showing a dead picture.
class NoCameraScanner : public CameraScanner {
    Q_OBJECT

public:
    using CameraScanner::CameraScanner;

    static inline const QString kNoCameraText = QStringLiteral("Kamera topilmadi");

    void start() override;
    void stop() override {}
    QWidget* createPreview(QWidget* parent) override;
};

// The scanner of this build.
std::unique_ptr<CameraScanner> makeDefaultCameraScanner();

// A scanner dialog's view: the camera's picture, 400 by 200, with a 2-pixel aiming line across
// its middle, named `lineName` and put in `line` for the dialog to colour.
QWidget* cameraScanView(CameraScanner& camera, const QString& lineName, QWidget*& line, QWidget* parent);

}  // namespace kavsar::counter
