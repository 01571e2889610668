#pragma once

// The branch's QR code for a check-in: read by the camera, or, where there is none, its text
// typed or pasted (a hand scanner types it too).

#include "features/counter/widgets/camera_scanner.h"
#include "features/counter/widgets/code_scan_dialog.h"
#include "features/seller_dashboard/service/check_in_devices.h"

#include <memory>

namespace kavsar {
class Tr;
}

namespace kavsar::seller_dashboard {

// Waits for one code: the first one the camera reads, or the typed text on its button.
// Cancelled, it closes rejected with no code.
class AttendanceScanDialog : public counter::CodeScanDialog {
    Q_OBJECT

public:
    AttendanceScanDialog(const Tr& tr, std::unique_ptr<counter::CameraScanner> camera, QWidget* parent = nullptr);
};

// The check-in's scanner on the desktop: the dialog above over the context's window; empty
// text when it was cancelled.
class DesktopQrScanner : public AttendanceQrScanner {
public:
    explicit DesktopQrScanner(const Tr& tr, counter::CameraScannerFactory cameras = {});
    QCoro::Task<QString> scan(QWidget* context) override;

private:
    const Tr& m_tr;
    counter::CameraScannerFactory m_cameras;
};

}  // namespace kavsar::seller_dashboard
