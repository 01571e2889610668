#include "features/counter/widgets/code_scan_dialog.h"

#include "features/counter/widgets/camera_scanner.h"
#include "kit/style/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::counter {

CodeScanDialog::CodeScanDialog(std::unique_ptr<CameraScanner> camera, const QString& name, QWidget* parent)
    : AppDialog(QString(), parent), m_camera(std::move(camera)) {
    setObjectName(name + QStringLiteral("ScanDialog"));
    QVBoxLayout* column = content();
    column->addWidget(m_camera->createPreview(this), 1);
    QLabel* failure = plainLabel(QString(), this, name + QStringLiteral("ScanFailure"));
    failure->hide();
    column->addWidget(failure);
    m_typed = new QLineEdit(this);
    m_typed->setObjectName(name + QStringLiteral("CodeText"));
    column->addWidget(m_typed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(name + QStringLiteral("ScanCancel"));
    m_use = new QPushButton(this);
    m_use->setObjectName(name + QStringLiteral("CodeUse"));
    m_use->setProperty("role", QStringLiteral("primary"));
    m_use->setEnabled(false);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_use);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_typed, &QLineEdit::textChanged, m_use,
            [use = m_use](const QString& text) { use->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_use, &QPushButton::clicked, this, [this] { take(m_typed->text().trimmed()); });
    connect(m_typed, &QLineEdit::returnPressed, this, [this] {
        if (!m_typed->text().trimmed().isEmpty())
            take(m_typed->text().trimmed());
    });
    connect(m_camera.get(), &CameraScanner::failed, this, [failure](const QString& reason) {
        failure->setText(reason);
        failure->show();
    });
    connect(m_camera.get(), &CameraScanner::detected, this, [this](const QStringList& values) {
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

CodeScanDialog::~CodeScanDialog() {
    m_camera->stop();
}

void CodeScanDialog::take(const QString& code) {
    if (!m_code.isEmpty())
        return;
    m_code = code;
    accept();
}

}  // namespace kavsar::counter
