#pragma once

#include <string_view>

namespace boost::json {
class object;
}
namespace toolkit::json {
class Reader;
}

namespace kavsar::labels {

// The object under `key` into `field`, which keeps its value when the key is missing or null; a
// value of any other kind throws JsonTypeError naming the key.
void readObjectMember(const toolkit::json::Reader& in, std::string_view key, boost::json::object& field);

}  // namespace kavsar::labels
