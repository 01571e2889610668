#include "features/seller_dashboard/widgets/attendance_scan_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::seller_dashboard {

AttendanceScanDialog::AttendanceScanDialog(const Tr& tr, std::unique_ptr<counter::CameraScanner> camera,
                                           QWidget* parent)
    : AppDialog(QString(), parent), m_camera(std::move(camera)) {
    setObjectName(QStringLiteral("attendanceScanDialog"));
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("attendance_qr.scan_title"))); });
    QVBoxLayout* column = content();
    column->addWidget(m_camera->createPreview(this), 1);
    auto* failure = new QLabel(this);
    failure->setObjectName(QStringLiteral("attendanceScanFailure"));
    failure->setTextFormat(Qt::PlainText);
    failure->hide();
    column->addWidget(failure);
    m_typed = new QLineEdit(this);
    m_typed->setObjectName(QStringLiteral("attendanceCodeText"));
    bindPlaceholder(*m_typed, tr, QStringLiteral("attendance_qr.code_hint"));
    column->addWidget(m_typed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("attendanceScanCancel"));
    bindText(*cancel, tr, QStringLiteral("cancel"));
    auto* use = new QPushButton(this);
    use->setObjectName(QStringLiteral("attendanceCodeUse"));
    use->setProperty("role", QStringLiteral("primary"));
    bindText(*use, tr, QStringLiteral("attendance_qr.use_code"));
    use->setEnabled(false);
    buttons->addWidget(cancel);
    buttons->addWidget(use);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_typed, &QLineEdit::textChanged, use,
            [use](const QString& text) { use->setEnabled(!text.trimmed().isEmpty()); });
    connect(use, &QPushButton::clicked, this, [this] { take(m_typed->text().trimmed()); });
    connect(m_typed, &QLineEdit::returnPressed, this, [this] {
        if (!m_typed->text().trimmed().isEmpty())
            take(m_typed->text().trimmed());
    });
    connect(m_camera.get(), &counter::CameraScanner::failed, this, [failure](const QString& reason) {
        failure->setText(reason);
        failure->show();
    });
    connect(m_camera.get(), &counter::CameraScanner::detected, this, [this](const QStringList& values) {
        for (const QString& value : values) {
            if (!value.isEmpty()) {
                take(value);
                return;
            }
        }
    });
    m_camera->start();
    m_typed->setFocus();
}

AttendanceScanDialog::~AttendanceScanDialog() {
    m_camera->stop();
}

void AttendanceScanDialog::take(const QString& code) {
    if (!m_code.isEmpty())
        return;
    m_code = code;
    accept();
}

DesktopQrScanner::DesktopQrScanner(const Tr& tr, counter::CameraScannerFactory cameras)
    : m_tr(tr), m_cameras(std::move(cameras)) {}

QCoro::Task<QString> DesktopQrScanner::scan(QWidget* context) {
    std::unique_ptr<counter::CameraScanner> camera = m_cameras ? m_cameras() : counter::makeDefaultCameraScanner();
    QPointer<AttendanceScanDialog> dialog =
        new AttendanceScanDialog(m_tr, std::move(camera), context ? context->window() : nullptr);
    dialog->setModal(true);
    DialogResult closed{dialog.data()};
    dialog->open();
    co_await closed;
    const QString code = dialog ? dialog->code() : QString();
    if (dialog)
        dialog->deleteLater();
    co_return code;
}

}  // namespace kavsar::seller_dashboard
