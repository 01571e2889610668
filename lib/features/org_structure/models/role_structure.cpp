#include "features/org_structure/models/role_structure.h"

#include "core/records/json/fields_except.h"
#include "features/org_structure/models/role_json.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

namespace {

// Every element in its text form, so a number 5 becomes "5".
QStringList structureTexts(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::array* list = roleArray(reader, key);
    if (!list)
        return {};
    QStringList texts;
    qsizetype index = 0;
    for (const boost::json::value& element : *list) {
        const std::string elementKey = toolkit::json::elementKey(key, index++);
        texts << (element.is_null() ? QString() : toolkit::json::anyAsText(element, elementKey));
    }
    return texts;
}

// The structure's fields are read in their text form by their type: the ids and names always,
// the others when sent.
void readStructureField(const toolkit::json::Reader& reader, std::string_view key, QString& field) {
    field = reader.anyAsText(key);
}

void readStructureField(const toolkit::json::Reader& reader, std::string_view key, std::optional<QString>& field) {
    field = optionalRoleText(reader, key);
}

void readStructureField(const toolkit::json::Reader& reader, std::string_view key, QStringList& field) {
    field = structureTexts(reader, key);
}

}  // namespace

RoleStructure RoleStructure::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "role structure");
    RoleStructure structure;
    forFields(structure, [&reader](std::string_view key, auto& field) { readStructureField(reader, key, field); });
    return structure;
}

boost::json::object RoleStructure::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

QString RoleStructure::toString() const {
    return QString::fromStdString(toolkit::json::toText(toJson()));
}

}  // namespace kavsar::org_structure
