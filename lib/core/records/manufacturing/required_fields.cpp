#include "core/records/manufacturing/required_fields.h"

namespace kavsar::required {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

const boost::json::value& member(const Reader& reader, std::string_view key, std::string_view expected) {
    const boost::json::value* value = reader.object().if_contains(key);
    if (!value)
        throw JsonTypeError(std::string(key), expected, "missing");
    if (value->is_null())
        throw JsonTypeError(std::string(key), expected, "null");
    return *value;
}

QString text(const Reader& reader, std::string_view key) {
    return toolkit::json::readText(member(reader, key, "string"), key);
}

double decimal(const Reader& reader, std::string_view key) {
    return toolkit::json::readDecimal(member(reader, key, "number"), key);
}

bool boolean(const Reader& reader, std::string_view key) {
    return toolkit::json::readBoolean(member(reader, key, "boolean"), key);
}

qint64 wholeNumber(const Reader& reader, std::string_view key) {
    const boost::json::value& value = member(reader, key, "whole number");
    if (!value.is_int64() && !value.is_uint64())
        throw JsonTypeError(std::string(key), "whole number", toolkit::json::kindName(value));
    return toolkit::json::readInteger(value, key);
}

}  // namespace kavsar::required
