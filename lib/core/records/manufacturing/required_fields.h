#pragma once

// Readers for the members that the compact manufacturing records require: a member that is
// missing, null or of another kind fails the whole read with JsonTypeError.

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <string_view>

namespace kavsar::required {

// The member under `key`; throws JsonTypeError(key, expected, "missing" or "null") without one.
const boost::json::value& member(const toolkit::json::Reader& reader, std::string_view key, std::string_view expected);

QString text(const toolkit::json::Reader& reader, std::string_view key);
double decimal(const toolkit::json::Reader& reader, std::string_view key);
bool boolean(const toolkit::json::Reader& reader, std::string_view key);
// A JSON integer; a decimal, even a whole one such as 5.0, is refused.
qint64 wholeNumber(const toolkit::json::Reader& reader, std::string_view key);

template <toolkit::json::JsonRecord T>
T record(const toolkit::json::Reader& reader, std::string_view key) {
    return toolkit::json::readValue<T>(member(reader, key, "object"), key);
}

template <typename T>
QList<T> list(const toolkit::json::Reader& reader, std::string_view key) {
    return toolkit::json::readList<T>(member(reader, key, "array"), key);
}

}  // namespace kavsar::required
