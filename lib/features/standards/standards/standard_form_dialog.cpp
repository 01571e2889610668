#include "features/standards/standards/standard_form_dialog.h"

#include "core/translation/tr.h"
#include "features/staff/models/staff_models.h"
#include "features/staff/service/staff_service.h"
#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::standards {

namespace {

// What the open form holds while its roles load.
struct StandardFormState {
    QStringList chosen;
    QGridLayout* roles = nullptr;
    QWidget* rolesHost = nullptr;
};

void showFormRoles(const std::shared_ptr<StandardFormState>& state, const QList<staff::RoleModel>& roles,
                   const Tr& tr) {
    retireLayoutItems(*state->roles);
    if (roles.isEmpty()) {
        QLabel* none = translatedLabel(tr, QStringLiteral("Lavozimlar topilmadi"), state->rolesHost,
                                       QStringLiteral("standardFormNoRoles"));
        state->roles->addWidget(none, 0, 0);
        return;
    }
    int index = 0;
    for (const staff::RoleModel& role : roles) {
        auto* chip = new QPushButton(role.name, state->rolesHost);
        chip->setObjectName(QStringLiteral("standardFormRole"));
        chip->setProperty("roleId", role.id);
        chip->setCheckable(true);
        chip->setChecked(state->chosen.contains(role.id));
        const QString id = role.id;
        QObject::connect(chip, &QPushButton::toggled, chip, [state, id](bool on) {
            if (on && !state->chosen.contains(id))
                state->chosen.append(id);
            else if (!on)
                state->chosen.removeAll(id);
        });
        state->roles->addWidget(chip, index / 3, index % 3);
        ++index;
    }
}

QCoro::Task<void> loadFormRoles(QPointer<AppDialog> dialog, std::shared_ptr<StandardFormState> state,
                                staff::StaffService& staffService, const Tr& tr) {
    QList<staff::RoleModel> roles;
    try {
        auto fetching = staffService.fetchRoles();
        roles = co_await fetching;
    } catch (const std::exception& error) {
        qCWarning(lcStandards).noquote() << "Lavozimlarni yuklashda xatolik:" << standardsErrorText(error);
    }
    if (!dialog)
        co_return;
    showFormRoles(state, roles, tr);
}

}  // namespace

Standard standardFromForm(const std::optional<Standard>& initial, const QString& businessId, const QString& name,
                          const QString& description, const QStringList& roleIds) {
    Standard standard;
    standard.id = initial ? initial->id : std::nullopt;
    standard.businessId = businessId;
    standard.name = name.trimmed();
    const QString trimmed = description.trimmed();
    if (!trimmed.isEmpty())
        standard.description = trimmed;
    standard.roleIds = roleIds;
    return standard;
}

QCoro::Task<bool> showStandardFormDialog(QString businessId, QWidget* context, const Tr& tr,
                                         staff::StaffService& staffService, SendStandard send,
                                         std::optional<Standard> initial) {
    auto* dialog = new AppDialog(
        tr.text(initial ? QStringLiteral("hr_manager.standard_edit") : QStringLiteral("hr_manager.standard_new")),
        context);
    dialog->setObjectName(QStringLiteral("standardFormDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(460);
    QVBoxLayout* form = dialog->content();
    auto state = std::make_shared<StandardFormState>();
    state->chosen = initial ? initial->roleIds : QStringList();

    auto* name = new QLineEdit(initial ? initial->name : QString(), dialog);
    name->setObjectName(QStringLiteral("standardFormName"));
    addUnderLabel(*form, tr, QStringLiteral("hr_manager.standard_name"), *name);
    QLabel* nameError = plainLabel(QString(), dialog, QStringLiteral("standardFormNameError"));
    nameError->hide();
    form->addWidget(nameError);

    QPlainTextEdit* description = fewLinesEditor(initial ? initial->description.value_or(QString()) : QString(), dialog,
                                                 QStringLiteral("standardFormDescription"));
    addUnderLabel(*form, tr, QStringLiteral("hr_manager.standard_description"), *description);

    QLabel* rolesHeading = translatedLabel(tr, QStringLiteral("Tegishli lavozimlarni tanlang:"), dialog,
                                           QStringLiteral("standardFormRolesHeading"));
    form->addWidget(rolesHeading);
    state->rolesHost = new QWidget(dialog);
    state->rolesHost->setObjectName(QStringLiteral("standardFormRoles"));
    state->roles = new QGridLayout(state->rolesHost);
    state->roles->setContentsMargins(0, 0, 0, 0);
    state->roles->addWidget(progressRing(state->rolesHost, QStringLiteral("standardFormRolesProgress")), 0, 0);
    form->addWidget(state->rolesHost);

    QPushButton* save =
        addCancelPrimaryRow(form, dialog, tr, {QStringLiteral("standardFormCancel"), QStringLiteral("common.cancel")},
                            {QStringLiteral("standardFormSave"), QStringLiteral("common.save")});

    QObject::connect(
        save, &QPushButton::clicked, dialog,
        [dialog, save, name, nameError, description, state, initial, businessId, &tr, send = std::move(send)] {
            if (name->text().trimmed().isEmpty()) {
                nameError->setText(tr.text(QStringLiteral("hr_manager.standard_name_required")));
                nameError->show();
                return;
            }
            nameError->hide();
            const Standard entered =
                standardFromForm(initial, businessId, name->text(), description->toPlainText(), state->chosen);
            submitForm(*dialog, *save, [send, entered] { return send(entered); });
        });
    dialog->open();
    loadFormRoles(QPointer<AppDialog>(dialog), state, staffService, tr);
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::standards
