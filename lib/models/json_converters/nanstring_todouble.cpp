#include "models/json_converters/nanstring_todouble.h"

#include "models/json_converters/json_converters.h"

#include <limits>

namespace kavsar {

double NaNStringToDoubleConverter::fromJson(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::int64:
        return static_cast<double>(value.get_int64());
    case boost::json::kind::uint64:
        return static_cast<double>(value.get_uint64());
    case boost::json::kind::double_:
        return value.get_double();
    case boost::json::kind::string:
        return parseDecimalText(toolkit::json::toQString(value.get_string()))
            .value_or(std::numeric_limits<double>::quiet_NaN());
    default:
        throw JsonFormatError("Invalid input for " + toolkit::json::toText(value));
    }
}

}  // namespace kavsar
