#pragma once

// An employee of the staff list as the server sent it (kept whole, since the details page and
// the forms read more of it), with the few values the cards show read once.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::staff {

struct StaffEntry {
    boost::json::object json;
    QString id;
    QString firstName;
    QString lastName;
    QString photoId;
    std::optional<QString> roleName;
    bool warned = false;  // "warningStatus" is exactly "RED"
    QString warningDescription;

    static StaffEntry fromObject(boost::json::object object);
    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};

// The "object" list of a staff list answer; elements that are not objects are left out.
QList<StaffEntry> readStaffList(const boost::json::value& list);
// The same, taking the employees out of `list` instead of copying them.
QList<StaffEntry> readStaffList(boost::json::value&& list);

// A member as text: a string as it is, another value in its JSON form, none for missing or null.
std::optional<QString> memberText(const boost::json::object& object, std::string_view key);

// "Filial topilmadi" for no list or an empty one, else every element's "name" joined by ", ".
QString branchNames(const boost::json::value* branches);
// "Noma'lum" for none, else the local date of the epoch milliseconds as "yyyy-MM-dd".
QString formatStaffDate(std::optional<qint64> epochMs);
// The epoch milliseconds of a member, none when it is missing or not a number.
std::optional<qint64> memberMs(const boost::json::object& object, std::string_view key);

// The id of the first element of "branches", empty when there is none.
QString firstBranchId(const boost::json::object& entry);

// Where a salary payment of the employee goes: its own "branchId" when the entry has one
// (an empty text counts), else a choice among its "branches", else nowhere.
struct SalaryBranch {
    enum class Kind { direct, choose, none } kind = Kind::none;
    QString branchId;
};
SalaryBranch salaryBranchOf(const boost::json::object& entry);

// The task chat's branch: a non-empty "branchId", else the first of "branches", else none.
std::optional<QString> taskChatBranchOf(const boost::json::object& entry);

// Whole years between the birthday and `now`, negative for a birthday still to come,
// followed by " yrs"; "N/A" for none.
QString calculateAge(std::optional<qint64> birthdayMs, const QDateTime& now);

}  // namespace kavsar::staff
