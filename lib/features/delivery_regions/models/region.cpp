#include "features/delivery_regions/models/region.h"

#include "toolkit/json/json.h"

namespace kavsar::delivery_regions {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

// The list's fields are all required: a region the server sent without one cannot be shown.
const boost::json::value& required(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        throw JsonTypeError(std::string(key), "non-null value", "missing");
    return *value;
}

const boost::json::object& objectOf(const boost::json::value& json) {
    const boost::json::object* object = json.if_object();
    if (!object)
        throw JsonTypeError("region", "object", kindName(json));
    return *object;
}

}  // namespace

SubRegion SubRegion::fromJson(const boost::json::value& json) {
    const boost::json::object& object = objectOf(json);
    if (const boost::json::value* boundary = object.if_contains("boundary");
        boundary && !boundary->is_null() && !boundary->is_string())
        throw JsonTypeError("boundary", "string", kindName(*boundary));
    return {toolkit::json::readText(required(object, "id"), "id"),
            toolkit::json::readText(required(object, "name"), "name")};
}

Region Region::fromJson(const boost::json::value& json) {
    const boost::json::object& object = objectOf(json);
    return {toolkit::json::readText(required(object, "id"), "id"),
            toolkit::json::readText(required(object, "name"), "name"),
            toolkit::json::readList<SubRegion>(required(object, "subRegions"), "subRegions")};
}

}  // namespace kavsar::delivery_regions
