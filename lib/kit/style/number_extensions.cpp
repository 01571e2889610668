#include "kit/style/number_extensions.h"

#include <cmath>
#include <stdexcept>

namespace kavsar {

QString CalculatePrecentX::toDoubleToInt(double value) {
    if (!std::isfinite(value))
        throw std::domain_error("Unsupported operation: Infinity or NaN toInt");
    // + 0.0 turns the -0 of small negatives into 0.
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

}  // namespace kavsar
