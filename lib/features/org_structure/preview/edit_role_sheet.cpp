#include "features/org_structure/preview/edit_role_sheet.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::org_structure {

EditRoleBottomSheet::EditRoleBottomSheet(const Tr& tr, RoleModel role, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_role(std::move(role)) {
    setObjectName(QStringLiteral("editRoleSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A new role arrives with the marker title; its fields start empty, with the draft texts
    // only as hints, so nothing Uzbek is saved unasked in another language.
    m_adding = m_role.title == u"Yangi Lavozim";
    const QString heading =
        m_adding ? QStringLiteral("org_preview.heading_add") : QStringLiteral("org_preview.heading_edit");
    followLanguage(*this, tr, [this, &tr, heading] { setTitle(tr.text(heading)); });

    QLabel* titleLabel = translatedLabel(tr, QStringLiteral("org_preview.title_field"), this, QString());
    m_titleController = new QLineEdit(m_adding ? QString() : m_role.title, this);
    m_titleController->setObjectName(QStringLiteral("roleTitleField"));
    if (m_adding)
        bindPlaceholder(*m_titleController, tr, QStringLiteral("org_role_sheet.new_title"));
    QLabel* purposeLabel = translatedLabel(tr, QStringLiteral("org_preview.purpose_field"), this, QString());
    m_jobPurposeController = new QPlainTextEdit(m_adding ? QString() : m_role.jobPurpose, this);
    m_jobPurposeController->setObjectName(QStringLiteral("rolePurposeField"));
    if (m_adding) {
        followLanguage(*m_jobPurposeController, tr, [this, &tr] {
            m_jobPurposeController->setPlaceholderText(tr.text(QStringLiteral("org_role_sheet.purpose_hint")));
        });
    }
    m_jobPurposeController->setFixedHeight(m_jobPurposeController->fontMetrics().lineSpacing() * 3 + 16);
    QPushButton* save = roleButton(QString(), this, QStringLiteral("roleSaveButton"), ButtonRole::primary);
    save->setIcon(AppStyle::icon(QStringLiteral("save"), Qt::white, 18));
    bindText(*save, tr, QStringLiteral("org_preview.save"));
    connect(save, &QPushButton::clicked, this, &EditRoleBottomSheet::saveChanges);

    QVBoxLayout* column = content();
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(titleLabel);
    column->addWidget(m_titleController);
    column->addWidget(purposeLabel);
    column->addWidget(m_jobPurposeController);
    column->addWidget(save);
    setMinimumWidth(420);
}

void EditRoleBottomSheet::saveChanges() {
    QString title = m_titleController->text();
    // A new role saved untouched is named in the user's language, never by the marker.
    if (m_adding && title.trimmed().isEmpty())
        title = m_tr.text(QStringLiteral("org_role_sheet.new_title"));
    Q_EMIT saved(m_role.copyWith({.title = title, .jobPurpose = m_jobPurposeController->toPlainText()}));
    accept();
}

}  // namespace kavsar::org_structure
