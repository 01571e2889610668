#pragma once

// What the new employee's form and an employee's edit are both made of: the same fields in
// the same order, and the same way of keeping what was typed when the server ends the
// session.

#include <QString>
#include <QStringList>

#include <boost/describe/class.hpp>

#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace kavsar {
class PhoneTextField;
class Tr;
}  // namespace kavsar

namespace kavsar::staff {

class CustomTextField;
class TimePickerTextField;

// The words of a form: the labels (keys of the texts), the first word of its fields' object
// names ("staff" gives "staffFirstName") and its button.
struct StaffFormTexts {
    QString names;
    QString firstName;
    QString lastName;
    QString username;
    QString password;
    QString phone;
    QString arrival;
    QString leave;
    QString submit;
    QString submitName;
};

// What a form holds as kept work: all it shows but the password, which is never written to
// the preferences store. A form fills in its own field (the birthday, the face ID).
struct StaffDraft {
    QString firstName;
    QString lastName;
    QString username;
    QString phoneNumber;
    QString arrivalTime;
    QString leaveTime;
    QString birthday;
    QString hikvisionId;
    std::optional<QString> roleId;
    QStringList branchIds;

    bool operator==(const StaffDraft&) const = default;

    QString toText() const;
    // None for a text that does not read as a draft.
    static std::optional<StaffDraft> fromText(const QString& text);
};
BOOST_DESCRIBE_STRUCT(StaffDraft, (),
                      (firstName, lastName, username, phoneNumber, arrivalTime, leaveTime, birthday, hikvisionId,
                       roleId, branchIds))

struct StaffForm {
    // Names, sign-in name and password, phone, `belowPhone`, the working hours, the choices
    // (role and branches), `belowChoices`, the photo and the button, on a scrolling page added
    // to `body`. The two are a form's own fields, built on the page they are given; none for
    // none.
    static StaffForm build(QStackedWidget* body, const Tr& tr, const StaffFormTexts& texts,
                           std::function<void(const QString&)> phoneEdited, std::function<void()> submit,
                           const std::function<QWidget*(QWidget* page)>& belowPhone,
                           const std::function<QWidget*(QWidget* page)>& belowChoices);

    // The texts the fields show, with the choices made.
    StaffDraft typed(const std::optional<QString>& roleId, const QStringList& branchIds) const;
    // Shows a draft's texts (its choices are the form's to show).
    void show(const StaffDraft& draft) const;

    CustomTextField* firstName = nullptr;
    CustomTextField* lastName = nullptr;
    CustomTextField* username = nullptr;
    CustomTextField* password = nullptr;
    PhoneTextField* phone = nullptr;
    TimePickerTextField* arrival = nullptr;
    TimePickerTextField* leave = nullptr;
    QVBoxLayout* choices = nullptr;
    QVBoxLayout* photoRow = nullptr;
};

// The preference keys under which an employee's form is kept when the server ends the
// session: the new employee's, and the edit of a stored one.
inline constexpr const char* kNewStaffDraftKey = "staff_draft";
QString staffEditDraftKey(const QString& employeeId);

}  // namespace kavsar::staff
