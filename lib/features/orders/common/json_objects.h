#pragma once

#include <QList>

#include <boost/json/fwd.hpp>

#include <string_view>

namespace kavsar::orders {

// The objects in the list under `key`, in its order, anything else in it passed over; none when
// the key is missing or holds no list.
QList<boost::json::object> objectsUnder(const boost::json::object& object, std::string_view key);

}  // namespace kavsar::orders
