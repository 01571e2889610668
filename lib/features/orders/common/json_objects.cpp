#include "features/orders/common/json_objects.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace kavsar::orders {

QList<boost::json::object> objectsUnder(const boost::json::object& object, std::string_view key) {
    QList<boost::json::object> objects;
    const boost::json::value* value = object.if_contains(key);
    const boost::json::array* list = value ? value->if_array() : nullptr;
    if (!list)
        return objects;
    for (const boost::json::value& item : *list) {
        if (const boost::json::object* entry = item.if_object())
            objects.append(*entry);
    }
    return objects;
}

}  // namespace kavsar::orders
