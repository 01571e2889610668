#include "features/staff/form/staff_form.h"

#include "core/translation/tr.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "kit/fields/phone_text_field.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "toolkit/json/described.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcStaffForm, "kavsar.staff.form")

}  // namespace

QString StaffDraft::toText() const {
    return QString::fromUtf8(toolkit::json::toBytes(boost::json::value(toolkit::json::writeDescribed(*this))));
}

std::optional<StaffDraft> StaffDraft::fromText(const QString& text) {
    try {
        return toolkit::json::readDescribed<StaffDraft>(toolkit::json::parse(text.toUtf8()), "staff draft");
    } catch (const std::exception& error) {
        qCWarning(lcStaffForm) << "an unreadable kept employee is dropped:" << error.what();
        return std::nullopt;
    }
}

StaffForm StaffForm::build(QStackedWidget* body, const Tr& tr, const StaffFormTexts& texts,
                           std::function<void(const QString&)> phoneEdited, std::function<void()> submit,
                           const std::function<QWidget*(QWidget* page)>& belowPhone,
                           const std::function<QWidget*(QWidget* page)>& belowChoices) {
    StaffForm built;
    QScrollArea* scroll = framelessScroll(body);
    auto* form = new QWidget(scroll);
    auto* fields = insetColumn(form, QMargins(16, 12, 16, 16), 10);
    const auto named = [&texts](QWidget* field, const char* what) {
        field->setObjectName(texts.names + QLatin1String(what));
    };
    built.firstName = new CustomTextField(tr, texts.firstName, QStringLiteral("person"), form);
    named(built.firstName, "FirstName");
    built.lastName = new CustomTextField(tr, texts.lastName, QStringLiteral("person"), form);
    named(built.lastName, "LastName");
    built.username = new CustomTextField(tr, texts.username, QStringLiteral("account_circle"), form);
    named(built.username, "Username");
    built.password = new CustomTextField(tr, texts.password, QStringLiteral("lock"), form);
    named(built.password, "Password");
    built.password->setObscured(true);
    built.phone = new PhoneTextField(tr.text(texts.phone), std::move(phoneEdited), form);
    named(built.phone, "Phone");
    built.arrival = new TimePickerTextField(tr, texts.arrival, QStringLiteral("login"), form);
    named(built.arrival, "Arrival");
    built.leave = new TimePickerTextField(tr, texts.leave, QStringLiteral("logout"), form);
    named(built.leave, "Leave");
    for (QWidget* field : {static_cast<QWidget*>(built.firstName), static_cast<QWidget*>(built.lastName),
                           static_cast<QWidget*>(built.username), static_cast<QWidget*>(built.password),
                           static_cast<QWidget*>(built.phone)})
        fields->addWidget(field);
    if (belowPhone)
        fields->addWidget(belowPhone(form));
    auto* hours = new QHBoxLayout;
    hours->addWidget(built.arrival, 1);
    hours->addWidget(built.leave, 1);
    fields->addLayout(hours);
    built.choices = new QVBoxLayout;
    fields->addLayout(built.choices);
    if (belowChoices)
        fields->addWidget(belowChoices(form));
    built.photoRow = new QVBoxLayout;
    fields->addLayout(built.photoRow);
    auto* button = new StyledSubmitButton(tr, texts.submit, std::move(submit), form);
    button->setObjectName(texts.submitName);
    fields->addWidget(button);
    fields->addStretch(1);
    scroll->setWidget(form);
    body->addWidget(scroll);
    return built;
}

StaffDraft StaffForm::typed(const std::optional<QString>& roleId, const QStringList& branchIds) const {
    StaffDraft draft;
    draft.firstName = firstName->text();
    draft.lastName = lastName->text();
    draft.username = username->text();
    draft.phoneNumber = phone->text();
    draft.arrivalTime = arrival->text();
    draft.leaveTime = leave->text();
    draft.roleId = roleId;
    draft.branchIds = branchIds;
    return draft;
}

void StaffForm::show(const StaffDraft& draft) const {
    firstName->setText(draft.firstName);
    lastName->setText(draft.lastName);
    username->setText(draft.username);
    phone->setText(draft.phoneNumber);
    arrival->setText(draft.arrivalTime);
    leave->setText(draft.leaveTime);
}

QString staffEditDraftKey(const QString& employeeId) {
    // Hex keeps any id a single key of the store, whatever characters it holds.
    return QStringLiteral("staff_edit_draft_") + QString::fromLatin1(employeeId.toUtf8().toHex());
}

}  // namespace kavsar::staff
