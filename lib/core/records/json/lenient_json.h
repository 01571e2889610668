#pragma once

// Lenient readers of the server's answers: figures arrive as numbers or as numeric text, and a
// value of the wrong kind falls back instead of breaking a view.

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

namespace kavsar::lenient_json {

// The member `key` of `object` when it is an object; null otherwise.
const boost::json::value* member(const boost::json::value& object, std::string_view key);
// A number, or text that reads as one (nan and inf refused); none for anything else.
std::optional<double> numberOf(const boost::json::value* value);
double numberOr(const boost::json::value* value, double fallback = 0);
// A text member as text; numbers and booleans in their JSON form; none when missing or null.
std::optional<QString> textOf(const boost::json::value* value);
QString textOr(const boost::json::value* value, const QString& fallback = {});
// An epoch-milliseconds instant: a number cut to its whole part, or text holding a whole number.
std::optional<qint64> instantOf(const boost::json::value* value);
// The value as the server wrote it ("1500000.0", "5", "2.5"), "0" when missing or null.
QString plainNumber(const boost::json::value* value);

}  // namespace kavsar::lenient_json
