#include "features/settings/business/session_business.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::settings {

const boost::json::object* sessionBusinessOf(const boost::json::value& businesses, const QString& sessionBusinessId) {
    const boost::json::array* list = businesses.if_array();
    if (!list)
        throw toolkit::json::JsonTypeError("object", "array", toolkit::json::kindName(businesses));
    for (const boost::json::value& entry : *list) {
        const boost::json::object* business = entry.if_object();
        if (!business)
            throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(entry));
        if (sessionBusinessId.isEmpty())
            return business;
        const boost::json::value* id = business->if_contains("id");
        if (id && toolkit::json::anyAsText(*id) == sessionBusinessId)
            return business;
    }
    return nullptr;
}

}  // namespace kavsar::settings
