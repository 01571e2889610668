#include "shell/profile/widgets/full_width_deactivate_button.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/translated_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kButtonHeight = 56;
constexpr QSize kDialogMaximum{368, 756};

// A message of the deactivation dialogs in the current language.
std::function<QString()> deactivationText(const Tr& tr, const QString& key) {
    return [&tr, key] { return tr.text(key); };
}

}  // namespace

FullWidthDeactivateButton::FullWidthDeactivateButton(const Tr& tr, Operation operation, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_operation(std::move(operation)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("deactivateButton"));
    m_button->setFixedHeight(kButtonHeight);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followLanguage(*m_button, m_tr, [this] {
        if (!m_busy)
            m_button->setText(m_tr.text(QStringLiteral("deactivate.button")));
    });
    m_button->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_button->setIconSize(QSize(18, 18));
    layout->addWidget(m_button);
    m_progress = busyBar(m_button, QStringLiteral("deactivateProgress"));
    m_progress->setFixedSize(120, 6);
    m_progress->hide();
    connect(m_button, &QPushButton::clicked, this, [this] { confirmAndDeactivate(); });
}

void FullWidthDeactivateButton::setBusy(bool busy) {
    m_busy = busy;
    m_button->setEnabled(!busy);
    m_button->setText(busy ? QString() : m_tr.text(QStringLiteral("deactivate.button")));
    m_button->setIcon(busy ? QIcon() : style()->standardIcon(QStyle::SP_TrashIcon));
    m_progress->move((m_button->width() - m_progress->width()) / 2, (m_button->height() - m_progress->height()) / 2);
    m_progress->setVisible(busy);
}

AppDialog* FullWidthDeactivateButton::messageDialog(const QString& name, const QString& titleKey,
                                                    std::function<QString()> content, const QString& rejectKey,
                                                    const QString& acceptKey) {
    auto* dialog = new AppDialog(QString(), window());
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumSize(kDialogMaximum);
    followLanguage(*dialog, m_tr, [dialog, &tr = m_tr, titleKey] { dialog->setTitle(tr.text(titleKey)); });
    QLabel* text = plainLabel(QString(), dialog, QStringLiteral("dialogContent"), LabelWrap::Words);
    followLanguage(*text, m_tr, [text, content = std::move(content)] { text->setText(content()); });
    dialog->content()->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    if (!rejectKey.isEmpty()) {
        QPushButton* reject = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
        reject->setObjectName(QStringLiteral("rejectButton"));
        reject->setFlat(true);
        bindText(*reject, m_tr, rejectKey);
    }
    QPushButton* accept = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setDefault(true);
    bindText(*accept, m_tr, acceptKey);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->content()->addWidget(buttons);
    return dialog;
}

QCoro::Task<void> FullWidthDeactivateButton::confirmAndDeactivate() {
    if (m_busy)
        co_return;
    const QPointer<FullWidthDeactivateButton> self(this);
    AppDialog* confirmation =
        messageDialog(QStringLiteral("deactivateConfirmDialog"), QStringLiteral("deactivate.confirm_title"),
                      deactivationText(m_tr, QStringLiteral("deactivate.confirm_content")),
                      QStringLiteral("deactivate.cancel"), QStringLiteral("deactivate.confirm_yes"));
    confirmation->open();
    DialogResult answered{confirmation};
    const int answer = co_await answered;
    if (!self || answer != QDialog::Accepted || m_busy)
        co_return;

    setBusy(true);
    bool deactivated = false;
    std::optional<QString> error;
    try {
        QCoro::Task<bool> running = m_operation();
        deactivated = co_await std::move(running);
    } catch (const std::exception& failure) {
        // What the server said (or its status); anything else gets the plain fallback below.
        error = failureReason(failure).value_or(QString());
    } catch (...) {
        error = QString();
    }
    if (!self)
        co_return;
    if (error) {
        // The server's own words stay as they came; only the fallback is ours to translate.
        const QString reported = *error;
        std::function<QString()> text = reported.isEmpty()
                                            ? deactivationText(m_tr, QStringLiteral("deactivate.error_unknown"))
                                            : std::function<QString()>([reported] { return reported; });
        messageDialog(QStringLiteral("deactivateErrorDialog"), QStringLiteral("deactivate.error_title"),
                      std::move(text), {}, QStringLiteral("deactivate.close"))
            ->open();
    } else if (deactivated) {
        messageDialog(QStringLiteral("deactivateSuccessDialog"), QStringLiteral("deactivate.success_title"),
                      deactivationText(m_tr, QStringLiteral("deactivate.success_content")), {},
                      QStringLiteral("deactivate.ok"))
            ->open();
    }
    setBusy(false);
}

}  // namespace kavsar
