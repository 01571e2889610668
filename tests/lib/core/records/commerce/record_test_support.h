#pragma once

// Helpers shared by the record tests: fixtures are JSON text, compared after one pass
// through the ordered writer so that blanks in the fixtures do not matter.

#include "toolkit/json/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <string_view>

namespace records_test {

inline QByteArray text(const boost::json::value& value) {
    return toolkit::json::toBytes(value);
}

// The fixture as the ordered writer prints it (key order and number kinds kept).
inline QByteArray normalized(std::string_view fixture) {
    return text(toolkit::json::parse(fixture));
}

inline boost::json::value json(std::string_view fixture) {
    return toolkit::json::parse(fixture);
}

// Reads `fixture` as T and writes it back.
template <typename T>
QByteArray writeBack(std::string_view fixture) {
    return text(T::fromJson(toolkit::json::parse(fixture)).toJson());
}

using RoundTrip = std::function<QByteArray(std::string_view)>;

template <typename T>
RoundTrip roundTripOf() {
    return [](std::string_view fixture) { return writeBack<T>(fixture); };
}

}  // namespace records_test
