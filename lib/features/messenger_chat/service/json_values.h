#pragma once

// How the messenger's records read a value of the server's answers.

#include <boost/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace kavsar::messenger_chat {

// The value under `key` when it is there and not null.
inline const boost::json::value* presentValue(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

// Any number as a whole one, its fraction dropped; none for another kind or one out of range.
inline std::optional<qint64> wholeNumber(const boost::json::value& value) {
    if (value.is_int64())
        return value.as_int64();
    if (value.is_uint64() && value.as_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(value.as_uint64());
    if (value.is_double() && std::isfinite(value.as_double()) && std::abs(value.as_double()) < 9.2e18)
        return qint64(value.as_double());
    return std::nullopt;
}

}  // namespace kavsar::messenger_chat
