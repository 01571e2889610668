#include "features/counter/widgets/camera_scanner.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"

#include <QLabel>
#include <QWidget>
#include <QTimer>

namespace kavsar::counter {

void NoCameraScanner::start() {
    QTimer::singleShot(0, this, [this] { Q_EMIT failed(kNoCameraText); });
}

QWidget* NoCameraScanner::createPreview(QWidget* parent) {
    QLabel* preview = plainLabel(kNoCameraText, parent);
    preview->setAlignment(Qt::AlignCenter);
    preview->setObjectName(QStringLiteral("noCameraPreview"));
    return preview;
}

std::unique_ptr<CameraScanner> makeDefaultCameraScanner() {
    return std::make_unique<NoCameraScanner>();
}

QWidget* cameraScanView(CameraScanner& camera, const QString& lineName, QWidget*& line, QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setFixedSize(400, 200);
    QWidget* preview = camera.createPreview(frame);
    preview->setGeometry(0, 0, 400, 200);
    line = sheetDrawnWidget(frame, lineName);
    line->setGeometry(0, 99, 400, 2);
    return frame;
}

}  // namespace kavsar::counter
