#pragma once

// The HR screens' own simple records: a role and a branch as {id, name}, and the body of a
// new employee. They live apart from the session's branch record of the same name.

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar::staff {

struct RoleModel {
    QString id;
    QString name;

    // "id" of any JSON kind as text; "name" must be text (anything else fails the list).
    static RoleModel fromJson(const boost::json::value& value);
    bool operator==(const RoleModel&) const = default;
};

struct BranchModel {
    QString id;
    QString name;

    static BranchModel fromJson(const boost::json::value& value);
    bool operator==(const BranchModel&) const = default;
};

struct CreateStaffDto {
    QString firstName;
    QString lastName;
    QString username;
    QString password;
    QString phoneNumber;
    QString arrivalTime;
    QString leaveTime;
    QString birthday;
    std::optional<QString> photoId;
    QString roleId;
    QStringList branchId;
    QString businessId;

    boost::json::object toJson() const;
    bool operator==(const CreateStaffDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(CreateStaffDto, (),
                      (firstName, lastName, username, password, phoneNumber, arrivalTime, leaveTime, birthday, roleId))

// Roles a form offers: every role but the ones named "admin" in any letter case.
QList<RoleModel> assignableRoles(const QList<RoleModel>& roles);

// A role's name as a user reads it: the server's own "admin" role (any letter case) by its
// translated title, every other name as the shop wrote it.
QString shownRoleName(const Tr& tr, const QString& name);

}  // namespace kavsar::staff
