#include "trade/trade_window/widgets/camera_scanner.h"

#include <QLabel>
#include <QTimer>

namespace kavsar::trade {

void NoCameraScanner::start() {
    QTimer::singleShot(0, this, [this] { Q_EMIT failed(kNoCameraText); });
}

QWidget* NoCameraScanner::createPreview(QWidget* parent) {
    auto* preview = new QLabel(kNoCameraText, parent);
    preview->setTextFormat(Qt::PlainText);
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(QStringLiteral("background: #202020; color: white; border-radius: 8px;"));
    return preview;
}

std::unique_ptr<CameraScanner> makeDefaultCameraScanner() {
    return std::make_unique<NoCameraScanner>();
}

}  // namespace kavsar::trade
