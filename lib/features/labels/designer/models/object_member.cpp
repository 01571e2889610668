#include "features/labels/designer/models/object_member.h"

#include "toolkit/json/json.h"

#include <string>

namespace kavsar::labels {

void readObjectMember(const toolkit::json::Reader& in, std::string_view key, boost::json::object& field) {
    const boost::json::value* value = in.find(key);
    if (!value)
        return;
    if (!value->is_object())
        throw toolkit::json::JsonTypeError(std::string(key), "object", toolkit::json::kindName(*value));
    field = value->get_object();
}

}  // namespace kavsar::labels
