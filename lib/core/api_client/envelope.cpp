#include "core/api_client/envelope.h"

#include <boost/json.hpp>

namespace kavsar {

const boost::json::value* successIn(const boost::json::object* body) {
    return body ? body->if_contains("success") : nullptr;
}

const boost::json::value* objectIn(const boost::json::object* body) {
    return body ? body->if_contains("object") : nullptr;
}

const boost::json::value* messageIn(const boost::json::object* body) {
    return body ? body->if_contains("message") : nullptr;
}

bool successIsTrueIn(const boost::json::object& body) {
    const boost::json::value* success = successIn(&body);
    return success && success->is_bool() && success->get_bool();
}

bool successIsTrueIn(const boost::json::value& body) {
    const boost::json::object* object = body.if_object();
    return object && successIsTrueIn(*object);
}

}  // namespace kavsar
