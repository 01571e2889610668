#pragma once

// The look-up of a write whose answer was lost, in records that carry no id of it: the rows
// that show a write like it, made since it went out.

#include <QtGlobal>

#include <boost/json/fwd.hpp>

#include <functional>
#include <string_view>

namespace toolkit::json {
class Reader;
}

namespace kavsar {

// Whether a row whose time is `createdAt` may have been made since `sinceMs`: a row without a
// time, or with one that is no whole number of milliseconds, may be.
bool mayBeMadeSince(const boost::json::value* createdAt, qint64 sinceMs);

// How many rows of the list under `key` of `record` may be made since `sinceMs` (by their
// "createdAt") and show the write (`shows`). No such list is none; another kind than a list,
// or a row that is no object, is a toolkit::json::JsonTypeError.
qsizetype countRowsMadeSince(const toolkit::json::Reader& record, std::string_view key, qint64 sinceMs,
                             const std::function<bool(const toolkit::json::Reader& row)>& shows);

}  // namespace kavsar
