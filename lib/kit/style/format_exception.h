#pragma once

#include <stdexcept>

namespace kavsar {

// Text that does not have the form a conversion expects (a date pattern, a colour).
class FormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace kavsar
