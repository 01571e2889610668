#pragma once

#include "features/leads/edits/lid_saving_dialog.h"
#include "features/leads/models/lid_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QCalendarWidget;
class QTimeEdit;

namespace kavsar::leads {

// The current time of the leads' dialogs; tests fix it.
using LidClock = std::function<QDateTime()>;

// What the status dialog closes with: the reason only for a rejection status, the time only for
// a status that needs a call-back.
struct StatusChangeChoice {
    QString statusId;
    std::optional<QString> rejectionReasonId;
    std::optional<QDateTime> callbackAt;
    bool operator==(const StatusChangeChoice&) const = default;
};

// "Saqlash" gives the chosen id; "Olib tashlash" gives none with `clear`.
struct ResponsibleEditResult {
    std::optional<QString> responsibleUserId;
    bool clear = false;
    bool operator==(const ResponsibleEditResult&) const = default;
};

// The date and then the time of a call-back, in the leads' light picker theme (white, red
// accent). The days run from 1 January of last year to 1 January five years ahead; it starts
// at `current` (clamped into that range) or today, at its hour and minute or an hour from now.
class CallbackPickerDialog : public AppDialog {
    Q_OBJECT

public:
    CallbackPickerDialog(std::optional<QDateTime> current, const Tr& tr, QWidget* parent = nullptr, LidClock now = {});
    // The picked day at the picked hour and minute, seconds 0.
    QDateTime picked() const;
    QCalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* timeEdit() const { return m_time; }

private:
    QCalendarWidget* m_calendar;
    QTimeEdit* m_time;
};

// Asks for a call-back time; none when cancelled or when `context` went away meanwhile.
QCoro::Task<std::optional<QDateTime>> askCallbackAt(QWidget* context, const Tr& tr, std::optional<QDateTime> current,
                                                    LidClock now = {});

// "Rad etish sababini tanlang": one of the business's rejection reasons.
class RejectionReasonPickerDialog : public AppDialog {
    Q_OBJECT

public:
    RejectionReasonPickerDialog(QList<LidRejectionReason> reasons, std::optional<QString> currentReasonId, const Tr& tr,
                                QWidget* parent = nullptr);
    std::optional<LidRejectionReason> chosen() const;
    QComboBox* reasonBox() const { return m_reasons; }

private:
    QList<LidRejectionReason> m_list;
    QComboBox* m_reasons;
    QPushButton* m_choose;
};

// "Statusni o‘zgartirish": the offered statuses, the reason a rejection status asks for and the
// call-back time a status may need; "Saqlash" only once all of them are there.
class StatusChangeDialog : public LidSavingDialog {
    Q_OBJECT

public:
    StatusChangeDialog(QList<LidStatus> offered, QList<LidRejectionReason> reasons,
                       std::function<QColor(const QString&)> statusColor, const LidItem& lid, const Tr& tr,
                       QWidget* parent = nullptr, LidClock now = {});

    StatusChangeChoice choice() const;
    bool canSave() const;
    // The selection as the dialog holds it, for the form's own redraws and tests.
    const QString& selectedStatusId() const { return m_statusId; }
    const std::optional<QString>& selectedReasonId() const { return m_reasonId; }
    const std::optional<QDateTime>& selectedCallbackAt() const { return m_callbackAt; }
    void chooseStatus(const QString& statusId);
    void chooseReason(const QString& reasonId);
    void setCallbackAt(std::optional<QDateTime> at);
    void setOnSave(std::function<QCoro::Task<void>(StatusChangeChoice)> onSave) { m_onSave = std::move(onSave); }

private:
    std::optional<LidStatus> selectedStatus() const;
    bool rejection() const;
    bool needsCallback() const;
    void refresh();
    QCoro::Task<void> pickTime();

    QList<LidStatus> m_offered;
    QList<LidRejectionReason> m_reasons;
    QString m_statusId;
    std::optional<QString> m_reasonId;
    std::optional<QDateTime> m_callbackAt;
    LidClock m_now;
    QString m_dateFormat = QStringLiteral("dd.MM.yyyy HH:mm");
    QComboBox* m_statusBox;
    QWidget* m_reasonPart;
    QComboBox* m_reasonBox;
    QLabel* m_noReasons;
    QWidget* m_callbackPart;
    QLabel* m_callbackText;
    QPushButton* m_callbackButton;
    QPushButton* m_save;
    std::function<QCoro::Task<void>(StatusChangeChoice)> m_onSave;
    bool m_filling = false;
};

// "Mas’ul shaxsni biriktirish".
class ResponsibleDialog : public LidSavingDialog {
    Q_OBJECT

public:
    ResponsibleDialog(QList<LidResponsibleUser> users, const LidItem& lid, const Tr& tr, QWidget* parent = nullptr);
    QComboBox* userBox() const { return m_users; }
    void setOnSave(std::function<QCoro::Task<void>(ResponsibleEditResult)> onSave) { m_onSave = std::move(onSave); }

private:
    QComboBox* m_users;
    std::function<QCoro::Task<void>(ResponsibleEditResult)> m_onSave;
};

// "Lidni olish ehtimoli": a slider from 0 to 100 in whole steps.
class ProbabilityDialog : public LidSavingDialog {
    Q_OBJECT

public:
    ProbabilityDialog(int value, const Tr& tr, QWidget* parent = nullptr);
    int value() const;
    QSlider* slider() const { return m_slider; }
    // The band of a value the sheet colours: "high" (green) from 70, "middle" (amber) from 40,
    // "low" (grey) below.
    static QString band(int value);
    void setOnSave(std::function<QCoro::Task<void>(int)> onSave) { m_onSave = std::move(onSave); }

private:
    void display(int value);

    QSlider* m_slider;
    QLabel* m_value;
    QProgressBar* m_bar;
    std::function<QCoro::Task<void>(int)> m_onSave;
};

// "Qayta bog‘lanish vaqtini belgilash": a time, or none to clear it.
class CallbackEditDialog : public LidSavingDialog {
    Q_OBJECT

public:
    CallbackEditDialog(std::optional<QDateTime> current, const Tr& tr, QWidget* parent = nullptr, LidClock now = {});
    const std::optional<QDateTime>& selection() const { return m_selection; }
    void setSelection(std::optional<QDateTime> at);
    void setOnSave(std::function<QCoro::Task<void>(std::optional<QDateTime>)> onSave) { m_onSave = std::move(onSave); }

private:
    QCoro::Task<void> pick();

    std::optional<QDateTime> m_selection;
    LidClock m_now;
    QLabel* m_line;
    std::function<QCoro::Task<void>(std::optional<QDateTime>)> m_onSave;
};

// "Izohni tahrirlash": the note, 3 to 8 lines; a blank note is accepted.
class DescriptionDialog : public LidSavingDialog {
    Q_OBJECT

public:
    DescriptionDialog(const QString& text, const Tr& tr, QWidget* parent = nullptr);
    QPlainTextEdit* editor() const { return m_editor; }
    void setOnSave(std::function<QCoro::Task<void>(QString)> onSave) { m_onSave = std::move(onSave); }

private:
    QPlainTextEdit* m_editor;
    std::function<QCoro::Task<void>(QString)> m_onSave;
};

// "Lid ismini tahrirlash": a blank name shows "Ismni kiriting" and keeps the dialog open.
class NameDialog : public LidSavingDialog {
    Q_OBJECT

public:
    NameDialog(const QString& text, const Tr& tr, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    QLabel* hint() const { return m_hint; }
    void setOnSave(std::function<QCoro::Task<void>(QString)> onSave) { m_onSave = std::move(onSave); }

private:
    void submit();

    QLineEdit* m_field;
    QLabel* m_hint;
    std::function<QCoro::Task<void>(QString)> m_onSave;
};

}  // namespace kavsar::leads
