#include "features/orders/cars/models/car_fields.h"

#include "toolkit/json/json.h"

namespace kavsar::orders {

std::optional<QString> carField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return value->is_string() ? toolkit::json::toQString(value->as_string()) : toolkit::json::anyAsText(*value, key);
}

const boost::json::object& carObject(const boost::json::object& object, std::string_view key) {
    static const boost::json::object empty;
    const boost::json::value* value = object.if_contains(key);
    const boost::json::object* found = value ? value->if_object() : nullptr;
    return found ? *found : empty;
}

}  // namespace kavsar::orders
