#pragma once

#include <boost/json/object.hpp>

#include <optional>

namespace toolkit::stomp {
struct StompFrame;
}  // namespace toolkit::stomp

namespace kavsar {

// The JSON object of a live frame's body; none for an empty body, text that is not JSON and
// JSON of another kind. A dropped body is logged under `topic`, so a server that changed its
// frames shows in the log instead of a page that silently stops updating.
std::optional<boost::json::object> frameJsonObject(const toolkit::stomp::StompFrame& frame, const char* topic);

}  // namespace kavsar
