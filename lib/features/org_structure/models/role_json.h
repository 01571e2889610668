#pragma once

// What the role records read alike: the server sends their texts loosely (a number where a
// text belongs) and their lists may be missing.

#include <QString>

#include <optional>
#include <string_view>

namespace boost::json {
class array;
}

namespace toolkit::json {
class Reader;
}

namespace kavsar::org_structure {

// The text form of the value under `key`; none when it is missing or null.
std::optional<QString> optionalRoleText(const toolkit::json::Reader& reader, std::string_view key);

// The list under `key`; nullptr when it is missing or null. Any other kind throws JsonTypeError.
const boost::json::array* roleArray(const toolkit::json::Reader& reader, std::string_view key);

}  // namespace kavsar::org_structure
