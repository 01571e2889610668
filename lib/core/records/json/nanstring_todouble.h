#pragma once

// The decimal of a sale line's profit. Numbers, and numbers written as text, read as their
// value. The server writes an unknown profit as text ("NaN"); such text, like any text that
// does not read as a number, gives the field's default 0 and never not-a-number, which is
// unequal to itself and would make every record holding it look changed.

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
    // A number gives its value; text gives its number by the one number reader, else 0;
    // anything else (a boolean, an array, an object, null) throws JsonFormatError. A number
    // beyond a double's range (1e400) throws the readers' JsonTypeError naming `key`.
    static double fromJson(const boost::json::value& value, std::string_view key = {});
    // The number unchanged.
    static boost::json::value toJson(double value);
};

}  // namespace kavsar
