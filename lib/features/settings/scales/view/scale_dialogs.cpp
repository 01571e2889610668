#include "features/settings/scales/view/scale_dialogs.h"

#include "core/records/branch/branch_model.h"
#include "features/settings/scales/scale_connection_service.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

QLabel* scaleFieldError(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    label->hide();
    return label;
}

QWidget* fieldWithError(QWidget* field, QLabel* error, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(field);
    layout->addWidget(error);
    return box;
}

}  // namespace

ScaleFormDialog::ScaleFormDialog(const std::optional<ScaleModel>& scale, const QList<BranchModel>& branches,
                                 const QString& selectedBranch, QWidget* parent)
    : AppDialog(QString(), parent),
      m_name(new QLineEdit(this)),
      m_branch(new QComboBox(this)),
      m_ip(new QLineEdit(this)),
      m_port(new QLineEdit(this)),
      m_prefix(new QLineEdit(this)),
      m_nameError(scaleFieldError(this)),
      m_branchError(scaleFieldError(this)),
      m_ipError(scaleFieldError(this)),
      m_portError(scaleFieldError(this)),
      m_prefixError(scaleFieldError(this)) {
    setObjectName(QStringLiteral("scaleFormDialog"));
    setTitle(scale ? QStringLiteral("Tarozini tahrirlash") : QStringLiteral("Yangi tarozi"));
    m_name->setObjectName(QStringLiteral("scaleNameField"));
    m_name->setPlaceholderText(QStringLiteral("Masalan: Kassadagi tarozi"));
    m_branch->setObjectName(QStringLiteral("scaleBranchField"));
    m_ip->setObjectName(QStringLiteral("scaleIpField"));
    m_ip->setPlaceholderText(QStringLiteral("192.168.0.202"));
    m_ip->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_port->setObjectName(QStringLiteral("scalePortField"));
    m_port->setPlaceholderText(QStringLiteral("1111"));
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    m_prefix->setObjectName(QStringLiteral("scalePrefixField"));
    m_prefix->setPlaceholderText(QStringLiteral("29"));
    m_prefix->setInputMethodHints(Qt::ImhDigitsOnly);

    m_name->setText(scale ? scale->name : QString());
    m_ip->setText(scale ? scale->ipAddress : QString());
    m_port->setText(scale ? QString::number(scale->port) : QStringLiteral("1111"));
    m_prefix->setText(scale ? scale->prefix : QStringLiteral("29"));
    for (const BranchModel& branch : branches)
        m_branch->addItem(branch.name, branch.id);
    const QString chosen = scale ? scale->branchId : selectedBranch;
    m_branch->setCurrentIndex(m_branch->findData(chosen));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tarozi nomi"), fieldWithError(m_name, m_nameError, this));
    form->addRow(QStringLiteral("Filial"), fieldWithError(m_branch, m_branchError, this));
    form->addRow(QStringLiteral("IP manzil"), fieldWithError(m_ip, m_ipError, this));
    auto* portAndPrefix = new QHBoxLayout;
    auto* portBox = new QFormLayout;
    portBox->addRow(QStringLiteral("Port"), fieldWithError(m_port, m_portError, this));
    auto* prefixBox = new QFormLayout;
    prefixBox->addRow(QStringLiteral("Barcode prefixi"), fieldWithError(m_prefix, m_prefixError, this));
    portAndPrefix->addLayout(portBox);
    portAndPrefix->addLayout(prefixBox);
    auto* note = new QLabel(QStringLiteral("Prefix etiketka barcode’ining boshidagi raqam: 29, 21, 22 va hokazo."), this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color:grey;font-size:11px;"));

    auto* cancel = new QPushButton(QStringLiteral("Bekor qilish"), this);
    cancel->setObjectName(QStringLiteral("scaleCancelButton"));
    auto* save = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Saqlash"), this);
    save->setObjectName(QStringLiteral("scaleSaveButton"));
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] { submit(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);

    QVBoxLayout* layout = content();
    layout->addLayout(form);
    layout->addLayout(portAndPrefix);
    layout->addWidget(note);
    layout->addLayout(buttons);
    m_name->setFocus();
}

void ScaleFormDialog::setError(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

bool ScaleFormDialog::submit() {
    const QString name = m_name->text().trimmed();
    const QString branchId = m_branch->currentData().toString();
    const QString ip = m_ip->text().trimmed();
    bool portRead = false;
    const int port = m_port->text().trimmed().toInt(&portRead);
    static const QRegularExpression prefixDigits(QStringLiteral("^[0-9]{1,4}$"));
    const QString prefix = m_prefix->text().trimmed();
    const bool portFits = portRead && port >= 1 && port <= 65535;
    setError(m_nameError, name.isEmpty() ? QStringLiteral("Nomini kiriting") : QString());
    setError(m_branchError, branchId.isEmpty() ? QStringLiteral("Filialni tanlang") : QString());
    setError(m_ipError, settings::scale_protocol::parseIpv4(ip) ? QString() : QStringLiteral("IPv4 manzilni kiriting"));
    setError(m_portError, portFits ? QString() : QStringLiteral("1–65535"));
    setError(m_prefixError, prefixDigits.match(prefix).hasMatch() ? QString() : QStringLiteral("1–4 xonali raqam"));
    for (const QLabel* error : {m_nameError, m_branchError, m_ipError, m_portError, m_prefixError}) {
        if (!error->text().isEmpty())
            return false;
    }
    m_result = ScaleFormResult{name, branchId, ip, port, prefix};
    accept();
    return true;
}

ScaleQuestionDialog::ScaleQuestionDialog(const QString& title, const QString& text, const QString& confirmText,
                                         bool destructive, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("scaleQuestionDialog"));
    setTitle(title);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("questionText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* cancel = new QPushButton(QStringLiteral("Bekor qilish"), this);
    cancel->setObjectName(QStringLiteral("questionCancelButton"));
    auto* confirm = new QPushButton(confirmText, this);
    confirm->setObjectName(QStringLiteral("questionConfirmButton"));
    if (destructive)
        confirm->setStyleSheet(QStringLiteral("background:#D32F2F;color:white;"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    QVBoxLayout* layout = content();
    layout->addWidget(label);
    layout->addLayout(buttons);
}

}  // namespace kavsar::settings
