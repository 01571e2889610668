#include "features/org_structure/models/role_structure.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

namespace {

std::optional<QString> structureText(const toolkit::json::Reader& reader, std::string_view key) {
    if (!reader.has(key))
        return std::nullopt;
    return reader.anyAsText(key);
}

// Every element in its text form, so a number 5 becomes "5".
QStringList structureTexts(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return {};
    if (!value->is_array())
        throw toolkit::json::JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    QStringList texts;
    qsizetype index = 0;
    for (const boost::json::value& element : value->get_array()) {
        const std::string elementKey = toolkit::json::elementKey(key, index++);
        texts << (element.is_null() ? QString() : toolkit::json::anyAsText(element, elementKey));
    }
    return texts;
}

}  // namespace

RoleStructure RoleStructure::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "role structure");
    RoleStructure structure;
    structure.id = reader.anyAsText("id");
    structure.businessId = structureText(reader, "businessId");
    structure.name = reader.anyAsText("name");
    structure.parentRoleId = structureText(reader, "parentRoleId");
    structure.rolePurpose = structureTexts(reader, "rolePurpose");
    structure.keyResponsibilities = structureTexts(reader, "keyResponsibilities");
    structure.roleColor = structureText(reader, "roleColor");
    structure.roleIcon = structureText(reader, "roleIcon");
    return structure;
}

boost::json::object RoleStructure::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

QString RoleStructure::toString() const {
    return QString::fromStdString(toolkit::json::toText(toJson()));
}

}  // namespace kavsar::org_structure
