#pragma once

// A value a record cannot be read without: a missing or null one is no default but a
// JsonTypeError naming the key ("required value", found "nothing" or "null").

#include "toolkit/json/json.h"

#include <string>
#include <string_view>

namespace toolkit::json {

inline const boost::json::value& requiredValue(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw JsonTypeError(std::string(key), "required value", reader.object().contains(key) ? "null" : "nothing");
    return *value;
}

// The value read as T: QString, qint64, int, double, bool or a record.
template <typename T>
T requiredEntry(const Reader& reader, std::string_view key) {
    return readValue<T>(requiredValue(reader, key), key);
}

}  // namespace toolkit::json
