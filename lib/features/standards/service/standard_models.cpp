#include "features/standards/service/standard_models.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <limits>

namespace kavsar::standards {

namespace {

using toolkit::json::JsonTypeError;

using toolkit::json::presentValue;

// A whole JSON number only: 2.5 and "3" are refused rather than rounded or parsed.
std::optional<qint64> strictInteger(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64() && value->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(value->get_uint64());
    throw JsonTypeError(std::string(key), "integer", toolkit::json::kindName(*value));
}

std::optional<QString> strictText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return toolkit::json::readText(*value, key);
}

const boost::json::object& standardObject(const boost::json::value& value, std::string_view what) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw JsonTypeError(std::string(what), "object", toolkit::json::kindName(value));
    return *object;
}

}  // namespace

StandardRule StandardRule::fromJson(const boost::json::value& value) {
    const boost::json::object& object = standardObject(value, "rule");
    StandardRule rule;
    rule.id = strictInteger(object, "id");
    rule.name = strictText(object, "name").value_or(QString());
    rule.description = strictText(object, "description").value_or(QString());
    rule.score = strictInteger(object, "score").value_or(0);
    rule.orderIndex = strictInteger(object, "orderIndex");
    return rule;
}

boost::json::object StandardRule::toJsonCreateUpdate() const {
    return toolkit::json::writeDescribed(*this);
}

Standard Standard::fromJson(const boost::json::value& value) {
    const boost::json::object& object = standardObject(value, "standard");
    Standard standard;
    standard.id = strictInteger(object, "id");
    standard.businessId = strictText(object, "businessId").value_or(QString());
    standard.name = strictText(object, "name").value_or(QString());
    standard.description = strictText(object, "description");
    standard.rulesCount = strictInteger(object, "rulesCount").value_or(0);
    if (const boost::json::value* rules = presentValue(object, "rules")) {
        const boost::json::array* list = rules->if_array();
        if (!list)
            throw JsonTypeError("rules", "array", toolkit::json::kindName(*rules));
        for (const boost::json::value& rule : *list)
            standard.rules.append(StandardRule::fromJson(rule));
    }
    if (const boost::json::value* roles = presentValue(object, "roleIds")) {
        const boost::json::array* list = roles->if_array();
        if (!list)
            throw JsonTypeError("roleIds", "array", toolkit::json::kindName(*roles));
        for (const boost::json::value& role : *list)
            standard.roleIds.append(toolkit::json::anyAsText(role, "roleIds"));
    }
    return standard;
}

boost::json::object Standard::toJsonCreateUpdate() const {
    return toolkit::json::writeDescribed(*this);
}

}  // namespace kavsar::standards
