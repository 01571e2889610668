#pragma once

// How the messenger's pages read one page of a paged answer.

#include "toolkit/json/json.h"

#include <QList>

#include <boost/json.hpp>

namespace kavsar::messenger_chat {

// The records under the page's "content", each read by T::fromJson; none when it is missing or
// null, toolkit::json::JsonTypeError when it is not a list.
template <typename T>
QList<T> pageContent(const boost::json::object& page) {
    QList<T> records;
    const boost::json::value* content = page.if_contains("content");
    if (!content || content->is_null())
        return records;
    const boost::json::array* list = content->if_array();
    if (!list)
        throw toolkit::json::JsonTypeError("content", "array", toolkit::json::kindName(*content));
    records.reserve(qsizetype(list->size()));
    for (const boost::json::value& element : *list)
        records.append(T::fromJson(element));
    return records;
}

// The page's "totalPages"; 1 when it is missing or null.
inline int totalPagesOf(const boost::json::object& page) {
    const boost::json::value* total = page.if_contains("totalPages");
    if (!total || total->is_null())
        return 1;
    return int(toolkit::json::readInteger(*total, "totalPages"));
}

}  // namespace kavsar::messenger_chat
