#include "features/org_structure/models/role_json.h"

#include "toolkit/json/json.h"

namespace kavsar::org_structure {

std::optional<QString> optionalRoleText(const toolkit::json::Reader& reader, std::string_view key) {
    if (!reader.has(key))
        return std::nullopt;
    return reader.anyAsText(key);
}

const boost::json::array* roleArray(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return nullptr;
    if (!value->is_array())
        throw toolkit::json::JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    return &value->get_array();
}

}  // namespace kavsar::org_structure
