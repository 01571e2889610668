#include "features/org_structure/models/role_structure.h"

#include "features/org_structure/models/role_json.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

RoleStructure RoleStructure::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "role structure");
    RoleStructure structure;
    readRoleFields(reader, structure);
    return structure;
}

boost::json::object RoleStructure::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

QString RoleStructure::toString() const {
    return QString::fromStdString(toolkit::json::toText(toJson()));
}

}  // namespace kavsar::org_structure
