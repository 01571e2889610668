#pragma once

#include <boost/json/fwd.hpp>

namespace kavsar {

// A figure the server may send as a number, as text ("12 500.5") or not at all, as a card
// shows it: a finite number as it is, text by the one number reader (parseNumber), and 0 for
// anything else (none, null, text that is no number, a number beyond a double's range, another
// kind), so one odd value shows as zero instead of failing the whole card.
double numberOrZero(const boost::json::value* value);

}  // namespace kavsar
