#pragma once

// The keys of the server's envelope, read in one place. Calls judged by server_call.h read the
// accepted answer through ServerAnswer; these accessors serve the code that still judges an
// answer by its own rules, so that no feature names the keys itself.

#include <boost/json/fwd.hpp>

namespace kavsar {

// The envelope's "success", "object" and "message" values as stored, or null when `body` is
// none or has no such key.
const boost::json::value* successIn(const boost::json::object* body);
const boost::json::value* objectIn(const boost::json::object* body);
const boost::json::value* messageIn(const boost::json::object* body);
// True only when the envelope's "success" is the JSON value true (and, for a value, when it is
// an object at all).
bool successIsTrueIn(const boost::json::object& body);
bool successIsTrueIn(const boost::json::value& body);

}  // namespace kavsar
