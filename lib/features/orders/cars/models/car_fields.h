#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

namespace kavsar::orders {

// The text form of a field of the car details answer: a string its text, a number its
// digits; none when the field is absent or null.
std::optional<QString> carField(const boost::json::object& object, std::string_view key);

// The object under `key`; an empty one when it is absent or not an object.
const boost::json::object& carObject(const boost::json::object& object, std::string_view key);

}  // namespace kavsar::orders
