#pragma once

// The decimal of a sale line's profit. The server writes an unknown profit as text ("NaN"),
// which reads as not-a-number; numbers, and numbers written as text, read as their value.

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar {

// A value the converter cannot read at all; its text is "Invalid input for " and the value.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NaNStringToDoubleConverter {
public:
    // A number gives its value; text gives its number by the one number reader, else NaN;
    // anything else (a boolean, an array, an object, null) throws JsonFormatError.
    static double fromJson(const boost::json::value& value);
    static boost::json::value toJson(double value) { return boost::json::value(value); }
};

}  // namespace kavsar
