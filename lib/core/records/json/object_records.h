#pragma once

// A list of records read loosely: the elements that are objects become records, anything else
// in the list is passed over instead of failing the whole answer.

#include <QList>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <type_traits>

namespace kavsar {

// What `read` makes of each object in the list `list` holds, in the list's order; none when
// `list` is missing or holds no list.
template <typename Read>
QList<std::invoke_result_t<Read, const boost::json::value&>> recordsOfObjects(const boost::json::value* list,
                                                                              Read read) {
    QList<std::invoke_result_t<Read, const boost::json::value&>> records;
    const boost::json::array* elements = list ? list->if_array() : nullptr;
    if (!elements)
        return records;
    records.reserve(static_cast<qsizetype>(elements->size()));
    for (const boost::json::value& element : *elements) {
        if (element.is_object())
            records.append(std::invoke(read, element));
    }
    return records;
}

}  // namespace kavsar
