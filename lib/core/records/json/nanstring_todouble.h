#pragma once

// The decimal of a sale line's profit. The server writes an unknown profit as text ("NaN"),
// which reads as not-a-number; numbers, and numbers written as text, read as their value.
// Not-a-number is written back the way the server sends it, as the text "NaN", so a line
// that was read can always be written and reads back the same.

#include <boost/json.hpp>

#include <stdexcept>
#include <string_view>

namespace kavsar {

// A value the converter cannot read at all; its text is "Invalid input for " and the value.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NaNStringToDoubleConverter {
public:
    // A number gives its value; text gives its number by the one number reader, else NaN;
    // anything else (a boolean, an array, an object, null) throws JsonFormatError. A number
    // beyond a double's range (1e400) throws the readers' JsonTypeError naming `key`.
    static double fromJson(const boost::json::value& value, std::string_view key = {});
    // The number unchanged; not-a-number as the text "NaN".
    static boost::json::value toJson(double value);
};

}  // namespace kavsar
