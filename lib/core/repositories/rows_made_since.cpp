#include "core/repositories/rows_made_since.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <string>

namespace kavsar {

bool mayBeMadeSince(const boost::json::value* createdAt, qint64 sinceMs) {
    return !createdAt || !createdAt->is_int64() || createdAt->get_int64() >= sinceMs;
}

qsizetype countRowsMadeSince(const toolkit::json::Reader& record, std::string_view key, qint64 sinceMs,
                             const std::function<bool(const toolkit::json::Reader& row)>& shows) {
    qsizetype count = 0;
    const boost::json::value* rows = record.find(key);
    if (!rows)
        return count;
    const std::string what(key);
    if (!rows->is_array())
        throw toolkit::json::JsonTypeError(what, "array", toolkit::json::kindName(*rows));
    for (const boost::json::value& entry : rows->get_array()) {
        const toolkit::json::Reader row(entry, what);
        if (mayBeMadeSince(row.find("createdAt"), sinceMs) && shows(row))
            ++count;
    }
    return count;
}

}  // namespace kavsar
