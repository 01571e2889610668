#pragma once

// The numbers and texts that screens show as the server sent them, whatever JSON kind it
// chose for them: an amount may come as 12, 12.5 or 12000000000000000000, a code as text or
// as a number.

#include <QString>

#include <optional>

namespace boost::json {
class value;
}

namespace toolkit::json {

// A number of any JSON kind, whole or decimal, as a double; none for a missing value and for
// anything else, a text holding digits included.
std::optional<double> numberValue(const boost::json::value* value) noexcept;

// A text as it stands, a whole number as its digits, a decimal to `precision` significant
// digits; none for a missing value, null, true or false, a list or an object.
std::optional<QString> scalarText(const boost::json::value* value, int precision = 17);

// The same, with true or false, a list or an object in their JSON form; empty for a missing
// value or null.
QString valueText(const boost::json::value* value, int precision = 17);

}  // namespace toolkit::json
