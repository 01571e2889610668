#include "toolkit/json/object_lists.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace toolkit::json {

QList<boost::json::object> objectsIn(const boost::json::value* value) {
    QList<boost::json::object> objects;
    const boost::json::array* list = value ? value->if_array() : nullptr;
    if (!list)
        return objects;
    for (const boost::json::value& element : *list) {
        if (const boost::json::object* object = element.if_object())
            objects.append(*object);
    }
    return objects;
}

QList<boost::json::object> objectsUnder(const boost::json::object& object, std::string_view key) {
    return objectsIn(object.if_contains(key));
}

}  // namespace toolkit::json
