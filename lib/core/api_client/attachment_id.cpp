#include "core/api_client/attachment_id.h"

#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar {

std::optional<QString> attachmentIdOf(const ServerAnswer& answer) {
    const boost::json::object* object = answer.object().if_object();
    const boost::json::value* id = object ? object->if_contains("id") : nullptr;
    if (!id || id->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*id);
}

}  // namespace kavsar
