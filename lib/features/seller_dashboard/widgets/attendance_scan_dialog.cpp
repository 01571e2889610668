#include "features/seller_dashboard/widgets/attendance_scan_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/translated_text.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kavsar::seller_dashboard {

AttendanceScanDialog::AttendanceScanDialog(const Tr& tr, std::unique_ptr<counter::CameraScanner> camera,
                                           QWidget* parent)
    : CodeScanDialog(std::move(camera), QStringLiteral("attendance"), parent) {
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("attendance_qr.scan_title"))); });
    bindPlaceholder(*typedField(), tr, QStringLiteral("attendance_qr.code_hint"));
    bindText(*cancelButton(), tr, QStringLiteral("cancel"));
    bindText(*useButton(), tr, QStringLiteral("attendance_qr.use_code"));
}

DesktopQrScanner::DesktopQrScanner(const Tr& tr, counter::CameraScannerFactory cameras)
    : m_tr(tr), m_cameras(std::move(cameras)) {}

QCoro::Task<QString> DesktopQrScanner::scan(QWidget* context) {
    std::unique_ptr<counter::CameraScanner> camera = m_cameras ? m_cameras() : counter::makeDefaultCameraScanner();
    QPointer<AttendanceScanDialog> dialog =
        new AttendanceScanDialog(m_tr, std::move(camera), context ? context->window() : nullptr);
    dialog->setModal(true);
    QCoro::Task<bool> closing = acceptedWhenClosed(dialog);
    const bool taken = co_await closing;
    // Deleted once closed, the dialog still stands until the event loop runs again.
    const QString code = taken && dialog ? dialog->code() : QString();
    co_return code;
}

}  // namespace kavsar::seller_dashboard
