#pragma once

// The objects of a list the server sends, where an answer's lists are read loosely: an element
// that is not an object is passed over instead of failing the whole answer.

#include <QList>

#include <boost/json/fwd.hpp>

#include <string_view>

namespace toolkit::json {

// The objects in the list `value` holds, in its order; none when it is missing or no list.
QList<boost::json::object> objectsIn(const boost::json::value* value);

// The same for the list under `key`.
QList<boost::json::object> objectsUnder(const boost::json::object& object, std::string_view key);

}  // namespace toolkit::json
