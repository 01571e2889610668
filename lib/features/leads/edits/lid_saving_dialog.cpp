#include "features/leads/edits/lid_saving_dialog.h"

#include "core/translation/tr.h"
#include "features/leads/service/lid_service.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


#include <optional>

namespace kavsar::leads {

QString leadText(const Tr& tr, const char* key) {
    return tr.text(QStringLiteral("lead_dialogs.") + QLatin1String(key));
}

void bindLeadTitle(AppDialog& dialog, const Tr& tr, const char* key) {
    QPointer<AppDialog> shown(&dialog);
    followLanguage(dialog, tr, [shown, &tr, key] {
        if (shown)
            shown->setTitle(leadText(tr, key));
    });
}

AppDialog* leadChoiceDialog(const Tr& tr, const char* titleKey, const QString& objectName, QWidget* parent) {
    auto* dialog = new AppDialog(QString(), parent);
    bindLeadTitle(*dialog, tr, titleKey);
    dialog->setObjectName(objectName);
    dialog->setModal(true);
    return dialog;
}

QCoro::Task<int> shownUntilFinished(QPointer<AppDialog> dialog) {
    dialog->show();
    // Also ends when the dialog is destroyed first (its window closed under it).
    DialogResult closed{dialog.data()};
    const int result = co_await closed;
    if (dialog)
        dialog->deleteLater();
    co_return result;
}

QLabel* leadLabel(const Tr& tr, const char* key, QWidget* parent, const QString& objectName, LabelWrap wrap) {
    return translatedLabel(tr, QStringLiteral("lead_dialogs.") + QLatin1String(key), parent, objectName, wrap);
}

LidSavingDialog::LidSavingDialog(const QString& title, const Tr& tr, QWidget* parent)
    : AppDialog(title, parent), m_tr(tr), m_error(new QLabel(this)) {
    setModal(true);
    m_error->setObjectName(QStringLiteral("lidDialogError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setProperty("lidText", "error");
    m_error->hide();
}

void LidSavingDialog::setSaveButton(QPushButton* button, std::function<bool()> valid) {
    m_saveButton = button;
    m_valid = std::move(valid);
    refreshSaveButton();
}

void LidSavingDialog::refreshSaveButton() {
    if (m_saveButton)
        m_saveButton->setEnabled(!m_saving && (!m_valid || m_valid()));
}

QPushButton* LidSavingDialog::addFootButton(const char* key, const QString& objectName, bool primary) {
    if (!m_foot) {
        content()->addWidget(m_error);
        m_foot = new QWidget(this);
        auto* row = insetRow(m_foot, QMargins(0, 8, 0, 0));
        row->addStretch(1);
        content()->addWidget(m_foot);
    }
    auto* button = new QPushButton(m_foot);
    button->setObjectName(objectName);
    // Enter in a field belongs to the field (the name dialog validates on it), never to
    // whichever button Qt would make the default.
    button->setAutoDefault(false);
    if (primary)
        button->setProperty("role", QStringLiteral("primary"));
    bindText(*button, m_tr, QStringLiteral("lead_dialogs.") + QLatin1String(key));
    m_foot->layout()->addWidget(button);
    return button;
}

QPushButton* LidSavingDialog::addCancelAndSave(const QString& cancelName, const char* saveKey, const QString& saveName,
                                               std::function<bool()> valid) {
    QPushButton* cancel = addFootButton("cancel", cancelName, false);
    QPushButton* saveButton = addFootButton(saveKey, saveName, true);
    setSaveButton(saveButton, std::move(valid));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return saveButton;
}

QCoro::Task<void> LidSavingDialog::save(SaveStep step) {
    if (m_saving)
        co_return;
    QPointer<LidSavingDialog> self(this);
    m_saving = true;
    setClosable(false);
    m_error->hide();
    refreshSaveButton();
    std::optional<QString> failure;
    try {
        QCoro::Task<void> sending = step();
        co_await sending;
    } catch (const std::exception& error) {
        failure = lidFailureText(error);
    }
    if (!self)
        co_return;
    m_saving = false;
    setClosable(true);
    if (!failure) {
        accept();
        co_return;
    }
    m_error->setText(*failure);
    m_error->show();
    refreshSaveButton();
    Q_EMIT saveFailed(*failure);
}

}  // namespace kavsar::leads
