#pragma once

#include <QString>

namespace kavsar {

struct CalculatePrecentX {
    // Truncated toward zero and written as an integer: 12.9 -> "12", -3.7 -> "-3", -0.5 -> "0".
    // Throws std::domain_error for NaN and infinities.
    static QString toDoubleToInt(double value);
};

}  // namespace kavsar
