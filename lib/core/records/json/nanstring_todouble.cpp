#include "core/records/json/nanstring_todouble.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

double NaNStringToDoubleConverter::fromJson(const boost::json::value& value, std::string_view key) {
    switch (value.kind()) {
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
        return toolkit::json::readDecimal(value, key);
    case boost::json::kind::string:
        return parseDecimalText(toolkit::json::toQString(value.get_string())).value_or(0.0);
    default:
        throw JsonFormatError("Invalid input for " + toolkit::json::anyAsText(value, key).toStdString());
    }
}

boost::json::value NaNStringToDoubleConverter::toJson(double value) {
    return boost::json::value(value);
}

}  // namespace kavsar
