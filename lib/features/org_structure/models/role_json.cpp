#include "features/org_structure/models/role_json.h"

#include "toolkit/json/json.h"

namespace kavsar::org_structure {

namespace {

const boost::json::array* roleArray(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return nullptr;
    if (!value->is_array())
        throw toolkit::json::JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    return &value->get_array();
}

}  // namespace

void readRoleField(const toolkit::json::Reader& reader, std::string_view key, QString& field) {
    field = reader.anyAsText(key);
}

void readRoleField(const toolkit::json::Reader& reader, std::string_view key, std::optional<QString>& field) {
    if (!reader.has(key))
        field = std::nullopt;
    else
        field = reader.anyAsText(key);
}

void readRoleField(const toolkit::json::Reader& reader, std::string_view key, QStringList& field) {
    field.clear();
    const boost::json::array* list = roleArray(reader, key);
    if (!list)
        return;
    qsizetype index = 0;
    for (const boost::json::value& element : *list) {
        const std::string elementKey = toolkit::json::elementKey(key, index++);
        field << (element.is_null() ? QString() : toolkit::json::anyAsText(element, elementKey));
    }
}

void readRoleField(const toolkit::json::Reader& reader, std::string_view key, bool& field) {
    field = reader.boolean(key);
}

void readRoleField(const toolkit::json::Reader& reader, std::string_view key, boost::json::array& field) {
    const boost::json::array* list = roleArray(reader, key);
    field = list ? *list : boost::json::array();
}

void readRoleField(const toolkit::json::Reader& reader, std::string_view key,
                   std::optional<boost::json::array>& field) {
    const boost::json::array* list = roleArray(reader, key);
    field = list ? std::optional<boost::json::array>(*list) : std::nullopt;
}

}  // namespace kavsar::org_structure
