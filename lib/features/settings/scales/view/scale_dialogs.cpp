#include "features/settings/scales/view/scale_dialogs.h"

#include "core/records/branch/branch_model.h"
#include "core/translation/tr.h"
#include "features/settings/scales/scale_connection_service.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"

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
    QLabel* label = plainLabel(QString(), parent, QStringLiteral("scaleFieldError"));
    label->hide();
    return label;
}

QWidget* fieldWithError(QWidget* field, QLabel* error, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = flushColumn(box, 2);
    layout->addWidget(field);
    layout->addWidget(error);
    return box;
}

}  // namespace

ScaleFormDialog::ScaleFormDialog(const std::optional<ScaleModel>& scale, const QList<BranchModel>& branches,
                                 const QString& selectedBranch, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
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
    setTitle(scale ? tr.text(QStringLiteral("scale.edit_title")) : tr.text(QStringLiteral("scale.new")));
    m_name->setObjectName(QStringLiteral("scaleNameField"));
    m_name->setPlaceholderText(tr.text(QStringLiteral("scale.name_hint")));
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
    form->addRow(tr.text(QStringLiteral("scale.name")), fieldWithError(m_name, m_nameError, this));
    form->addRow(tr.text(QStringLiteral("scale.branch")), fieldWithError(m_branch, m_branchError, this));
    form->addRow(tr.text(QStringLiteral("scale.ip")), fieldWithError(m_ip, m_ipError, this));
    auto* portAndPrefix = new QHBoxLayout;
    auto* portBox = new QFormLayout;
    portBox->addRow(tr.text(QStringLiteral("scale.port")), fieldWithError(m_port, m_portError, this));
    auto* prefixBox = new QFormLayout;
    prefixBox->addRow(tr.text(QStringLiteral("scale.prefix_label")), fieldWithError(m_prefix, m_prefixError, this));
    portAndPrefix->addLayout(portBox);
    portAndPrefix->addLayout(prefixBox);
    QLabel* note =
        plainLabel(tr.text(QStringLiteral("scale.prefix_note")), this, QStringLiteral("scalePrefixNote"), LabelWrap::Words);

    auto* cancel = new QPushButton(tr.text(QStringLiteral("scale.cancel")), this);
    cancel->setObjectName(QStringLiteral("scaleCancelButton"));
    auto* save = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                 tr.text(QStringLiteral("scale.save")), this);
    m_save = save;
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
    setError(m_nameError, name.isEmpty() ? m_tr.text(QStringLiteral("scale.name_missing")) : QString());
    setError(m_branchError, branchId.isEmpty() ? m_tr.text(QStringLiteral("scale.branch_missing")) : QString());
    setError(m_ipError,
             settings::scale_protocol::parseIpv4(ip) ? QString() : m_tr.text(QStringLiteral("scale.ip_invalid")));
    setError(m_portError, portFits ? QString() : QStringLiteral("1–65535"));
    setError(m_prefixError,
             prefixDigits.match(prefix).hasMatch() ? QString() : m_tr.text(QStringLiteral("scale.prefix_invalid")));
    for (const QLabel* error : {m_nameError, m_branchError, m_ipError, m_portError, m_prefixError}) {
        if (!error->text().isEmpty())
            return false;
    }
    m_result = ScaleFormResult{name, branchId, ip, port, prefix};
    if (m_send)
        submitForm(*this, *m_save, [this, answer = *m_result] { return m_send(answer); });
    else
        accept();
    return true;
}

ScaleQuestionDialog::ScaleQuestionDialog(const QString& title, const QString& text, const QString& confirmText,
                                         const QString& cancelText, bool destructive, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("scaleQuestionDialog"));
    setTitle(title);
    QLabel* label = plainLabel(text, this, QStringLiteral("questionText"), LabelWrap::Words);
    auto* cancel = new QPushButton(cancelText, this);
    cancel->setObjectName(QStringLiteral("questionCancelButton"));
    auto* confirm = new QPushButton(confirmText, this);
    confirm->setObjectName(QStringLiteral("questionConfirmButton"));
    confirm->setProperty("destructive", destructive);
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

QCoro::Task<bool> askScaleQuestion(ScaleQuestionDialog* question) {
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setModal(true);
    DialogResult closed{question};
    question->show();
    const int answered = co_await closed;
    co_return answered == QDialog::Accepted;
}

}  // namespace kavsar::settings
