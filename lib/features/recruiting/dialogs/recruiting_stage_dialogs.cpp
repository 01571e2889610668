#include "features/recruiting/dialogs/recruiting_stage_dialogs.h"

#include "core/translation/tr.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::recruiting {

namespace {

QLabel* stageText(const QString& text, QWidget* parent, const QString& objectName) {
    return plainLabel(text, parent, objectName, LabelWrap::Words);
}

// Cancel and save in a row at the bottom of `dialog`.
QPushButton* stageButtons(const Tr& tr, AppDialog* dialog, const QString& prefix) {
    return addCancelPrimaryRow(dialog->content(), dialog, tr,
                               {prefix + QStringLiteral("Cancel"), QStringLiteral("Bekor qilish")},
                               {prefix + QStringLiteral("Save"), QStringLiteral("Saqlash")});
}

AppDialog* stageDialog(const QString& title, QWidget* over, const QString& objectName) {
    auto* dialog = new AppDialog(title, over);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->titleLabel()->setWordWrap(true);
    dialog->titleLabel()->setMaximumHeight(dialog->titleLabel()->fontMetrics().lineSpacing() * 2 + 4);
    dialog->setFixedWidth(460);
    return dialog;
}

// The date and time of the interview, from yesterday to a year ahead; `picked` runs only when
// the user confirms.
void pickInterviewTime(const Tr& tr, QWidget* over, const std::optional<QDateTime>& chosen,
                       std::function<void(QDateTime)> picked) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime initial = chosen.value_or(now);
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Sana va vaqt tanlash")), over);
    dialog->setObjectName(QStringLiteral("inviteTimePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("inviteTimePickerDate"));
    calendar->setDateRange(now.addSecs(-86400).date(), now.addSecs(31536000).date());
    calendar->setSelectedDate(initial.date());
    dialog->content()->addWidget(calendar);
    auto* time = new QTimeEdit(QTime(initial.time().hour(), initial.time().minute()), dialog);
    time->setObjectName(QStringLiteral("inviteTimePickerTime"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    dialog->content()->addWidget(time);
    QPushButton* ok = stageButtons(tr, dialog, QStringLiteral("inviteTimePicker"));
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, calendar, time, picked = std::move(picked)] {
        const QTime at(time->time().hour(), time->time().minute(), 0);
        dialog->done(QDialog::Accepted);
        picked(QDateTime(calendar->selectedDate(), at, Qt::LocalTime));
    });
    dialog->open();
}

// The save button waits for the answer: a second press would send the change, and the
// server's message to the candidate, twice.
QCoro::Task<void> sendStageChange(RecruitingApiService* service, QString applicationId,
                                  RecruitingApplicationStatusChangeReq change, QPointer<QDialog> dialog,
                                  QPointer<QPushButton> save, StageReport report, StageSaved saved, QString successText,
                                  QString failurePrefix, const Tr* tr) {
    if (save)
        save->setEnabled(false);
    try {
        auto sending = service->changeApplicationStatusWithDetails(applicationId, change);
        co_await sending;
        if (!dialog)
            co_return;
        saved(change);
        report(successText, false);
        dialog->done(QDialog::Accepted);
    } catch (const std::exception& error) {
        if (dialog)
            report(tr->text(failurePrefix) + recruitingErrorText(error), true);
    }
    if (save)
        save->setEnabled(true);
}

// What a stage dialog's save says: on success, and before the reason of a failure.
struct StageTexts {
    QString success;
    QString failurePrefix;
};

// Each press of the save button at the bottom of `dialog` (its object names begin with `prefix`)
// sends the change `made` gives, for `application`; `made` gives none when the form is not
// complete, having said so.
void addStageSave(const Tr& tr, AppDialog* dialog, const QString& prefix, RecruitingApiService& service,
                  const RecruitingApplicationDto& application, StageReport report, StageSaved saved, StageTexts texts,
                  std::function<std::optional<RecruitingApplicationStatusChangeReq>()> made) {
    QPushButton* save = stageButtons(tr, dialog, prefix);
    RecruitingApiService* client = &service;
    const QString applicationId = application.id.value_or(QString());
    QPointer<QDialog> shown(dialog);
    QPointer<QPushButton> saving(save);
    const Tr* shownIn = &tr;
    QObject::connect(save, &QPushButton::clicked, dialog,
                     [client, applicationId, shown, saving, report, saved, texts, made, shownIn] {
                         const std::optional<RecruitingApplicationStatusChangeReq> change = made();
                         if (change)
                             sendStageChange(client, applicationId, *change, shown, saving, report, saved,
                                             texts.success, texts.failurePrefix, shownIn);
                     });
}

// A click on the read-only time field opens the picker, as its button does.
class StageFieldClick : public QObject {
public:
    StageFieldClick(QObject* parent, std::function<void()> clicked) : QObject(parent), m_clicked(std::move(clicked)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            m_clicked();
        return false;
    }

private:
    std::function<void()> m_clicked;
};

}  // namespace

RecruitingApplicationStatusChangeReq inviteChange(const QString& statusId, const std::optional<QDateTime>& when,
                                                  const QString& note) {
    RecruitingApplicationStatusChangeReq change;
    change.statusId = statusId;
    change.inviteDateTime = when;
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        change.inviteDescription = trimmed;
    return change;
}

QList<staff::RoleModel> probationRoles(const QList<staff::RoleModel>& roles) {
    QList<staff::RoleModel> offered;
    for (const staff::RoleModel& role : roles) {
        if (role.name.toLower() != QLatin1String("admin"))
            offered.append(role);
    }
    return offered;
}

void tickBranch(QStringList& ticked, const QString& branchId, bool on) {
    ticked.removeAll(branchId);
    if (on)
        ticked.append(branchId);
}

QDialog* showInviteDialog(RecruitingServices services, RecruitingApiService& service, QWidget* over,
                          const RecruitingApplicationDto& application, const QString& statusId, StageReport report,
                          StageSaved saved) {
    const Tr& tr = services.tr;
    AppDialog* dialog =
        stageDialog(tr.text(QStringLiteral("Ofisga chaqirish – %1")).arg(application.fullName.value_or(QString())),
                    over, QStringLiteral("inviteDialog"));
    auto chosen = std::make_shared<std::optional<QDateTime>>(application.inviteDateTime);
    dialog->content()->addWidget(recruitingText(tr, QStringLiteral("Suhbat vaqtini va qo‘shimcha ma’lumotni kiriting"),
                                                "hint", dialog, QStringLiteral("inviteHint")));
    QLabel* timeLabel = stageText(QString(), dialog, QStringLiteral("inviteTimeLabel"));
    bindText(*timeLabel, tr, QStringLiteral("Suhbat vaqti"));
    dialog->content()->addWidget(timeLabel);
    auto* timeRow = new QHBoxLayout;
    auto* time = new QLineEdit(dialog);
    time->setObjectName(QStringLiteral("inviteTime"));
    time->setReadOnly(true);
    time->setText(*chosen ? recruitingDateTimeText(**chosen) : QString());
    timeRow->addWidget(time, 1);
    auto* pick = tippedToolButton(dialog, QStringLiteral("inviteTimePick"), QStringLiteral("calendar_month"),
                                  QColor::fromRgba(0xFF337AFF), 20, tr, QStringLiteral("Sana va vaqt tanlash"));
    timeRow->addWidget(pick);
    dialog->content()->addLayout(timeRow);
    QLabel* noteLabel = stageText(QString(), dialog, QStringLiteral("inviteNoteLabel"));
    bindText(*noteLabel, tr, QStringLiteral("Izoh / manzil / ko‘rsatma"));
    dialog->content()->addWidget(noteLabel);
    auto* note = new QPlainTextEdit(application.inviteDescription.value_or(QString()), dialog);
    note->setObjectName(QStringLiteral("inviteNote"));
    note->setFixedHeight(note->fontMetrics().lineSpacing() * 4 + 12);
    dialog->content()->addWidget(note);
    const auto openPicker = [&tr, dialog, chosen, time] {
        pickInterviewTime(tr, dialog, *chosen, [chosen, time](QDateTime picked) {
            *chosen = picked;
            time->setText(recruitingDateTimeText(picked));
        });
    };
    QObject::connect(pick, &QToolButton::clicked, dialog, openPicker);
    time->installEventFilter(new StageFieldClick(time, openPicker));
    addStageSave(tr, dialog, QStringLiteral("invite"), service, application, report, saved,
                 {QStringLiteral("Nomzod ofisga chaqirildi va Telegramga xabar yuborildi"),
                  QStringLiteral("Ofisga chaqirishda xatolik: ")},
                 [statusId, chosen, note] { return inviteChange(statusId, *chosen, note->toPlainText()); });
    dialog->open();
    return dialog;
}

QDialog* showProbationDialog(RecruitingServices services, RecruitingApiService& service, QWidget* over,
                             const RecruitingApplicationDto& application, const QList<staff::RoleModel>& roles,
                             const QList<staff::BranchModel>& branches, const QString& statusId, StageReport report,
                             StageSaved saved) {
    const Tr& tr = services.tr;
    AppDialog* dialog =
        stageDialog(tr.text(QStringLiteral("Sinov muddati – %1")).arg(application.fullName.value_or(QString())), over,
                    QStringLiteral("probationDialog"));
    dialog->content()->addWidget(
        recruitingText(tr, QStringLiteral("Sinov muddatiga o‘tayotgan xodim uchun rol va filial(lar)ni tanlang"),
                       "hint", dialog, QStringLiteral("probationHint")));
    auto* role = new QComboBox(dialog);
    role->setObjectName(QStringLiteral("probationRole"));
    followLanguage(*role, tr, [role, &tr] {
        if (role->count() > 0 && !role->itemData(0).isValid())
            role->setItemText(0, tr.text(QStringLiteral("Rolni tanlang")));
    });
    role->addItem(tr.text(QStringLiteral("Rolni tanlang")));
    for (const staff::RoleModel& offered : probationRoles(roles))
        role->addItem(offered.name, offered.id);
    dialog->content()->addWidget(role);
    QLabel* heading = stageText(QString(), dialog, QStringLiteral("probationBranchesHeading"));
    bindText(*heading, tr, QStringLiteral("Filial(lar)ni tanlang"));
    dialog->content()->addWidget(heading);
    auto ticked = std::make_shared<QStringList>();
    for (const staff::BranchModel& branch : branches) {
        auto* box = new QCheckBox(branch.name, dialog);
        box->setObjectName(QStringLiteral("probationBranch"));
        box->setProperty("branchId", branch.id);
        const QString id = branch.id;
        QObject::connect(box, &QCheckBox::toggled, dialog, [ticked, id](bool on) { tickBranch(*ticked, id, on); });
        dialog->content()->addWidget(box);
    }
    addStageSave(tr, dialog, QStringLiteral("probation"), service, application, report, saved,
                 {QStringLiteral("Nomzod sinov muddatiga o‘tkazildi, login/parol Telegram orqali yuborildi"),
                  QStringLiteral("Sinov muddatiga o‘tkazishda xatolik: ")},
                 [statusId, role, ticked, report]() -> std::optional<RecruitingApplicationStatusChangeReq> {
                     const QVariant roleId = role->currentData();
                     if (!roleId.isValid() || ticked->isEmpty()) {
                         report(QStringLiteral("Rol va kamida bitta filial tanlang"), true);
                         return std::nullopt;
                     }
                     RecruitingApplicationStatusChangeReq change;
                     change.statusId = statusId;
                     change.probationRoleId = roleId.toString();
                     change.probationBranchIds = *ticked;
                     return change;
                 });
    dialog->open();
    return dialog;
}

}  // namespace kavsar::recruiting
