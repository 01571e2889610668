#pragma once

// The structure of one role as read from and written to "role/<id>/structure".

#include <boost/describe/class.hpp>

#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

namespace kavsar::org_structure {

struct RoleStructure {
    QString id;
    std::optional<QString> businessId;
    QString name;
    std::optional<QString> parentRoleId;
    QStringList rolePurpose;
    QStringList keyResponsibilities;
    std::optional<QString> roleColor;
    std::optional<QString> roleIcon;

    static RoleStructure fromJson(const boost::json::value& value);
    // All eight keys, in the server's order; a field that is none is written as null.
    boost::json::object toJson() const;
    QString toString() const;

    bool operator==(const RoleStructure&) const = default;
};
BOOST_DESCRIBE_STRUCT(RoleStructure, (),
                      (id, businessId, name, parentRoleId, rolePurpose, keyResponsibilities, roleColor, roleIcon))

}  // namespace kavsar::org_structure
