#pragma once

// The body an employee's edit sends: the whole stored record back, the edited fields
// replaced, so that what the form does not show stays as it was.

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::staff {

struct ChoicePair {
    QString value;
    QString label;
    bool operator==(const ChoicePair&) const = default;
};

// The "object" list of a role or branch answer as {id, name} pairs; elements that are not
// objects are left out.
QList<ChoicePair> readChoicePairs(const boost::json::value& list);

struct EditStaffFields {
    QString firstName;
    QString lastName;
    QString username;
    QString newPassword;  // empty: the stored one is sent back
    QString phoneNumber;
    QString arrivalTime;
    QString leaveTime;
    std::optional<QString> roleId;
    QStringList chosenBranchIds;
    QList<ChoicePair> businessBranches;
    std::optional<QString> uploadedPhotoId;
    QString hikvisionId;
};

// Sent when the stored record has no e-mail address.
inline constexpr const char* kPlaceholderEmail = "no-email@example.com";

boost::json::object editStaffBody(const boost::json::object& record, const EditStaffFields& fields);

}  // namespace kavsar::staff
