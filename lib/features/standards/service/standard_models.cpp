#include "features/standards/service/standard_models.h"

#include "core/records/json/fields_except.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::standards {

using toolkit::json::JsonTypeError;

StandardRule StandardRule::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "rule");
    StandardRule rule;
    forFields(rule, [&reader](std::string_view key, auto& field) { readFieldWithWholeNumbers(reader, key, field); });
    return rule;
}

boost::json::object StandardRule::toJsonCreateUpdate() const {
    return writeDescribedExcept(*this, {"id"});
}

Standard Standard::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "standard");
    Standard standard;
    forFieldsExcept(standard, {"roleIds"},
                    [&reader](std::string_view key, auto& field) { readFieldWithWholeNumbers(reader, key, field); });
    standard.rules = reader.list<StandardRule>("rules");
    if (const boost::json::value* roles = reader.find("roleIds")) {
        const boost::json::array* list = roles->if_array();
        if (!list)
            throw JsonTypeError("roleIds", "array", toolkit::json::kindName(*roles));
        for (const boost::json::value& role : *list)
            standard.roleIds.append(toolkit::json::anyAsText(role, "roleIds"));
    }
    return standard;
}

boost::json::object Standard::toJsonCreateUpdate() const {
    return writeDescribedExcept(*this, {"id", "rulesCount"});
}

}  // namespace kavsar::standards
