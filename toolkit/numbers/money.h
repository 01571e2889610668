#pragma once

#include <cmath>

namespace toolkit::numbers {

// Money is compared, summed for display and sent in whole cents. A value that is not finite
// passes through for the caller's own check, and a rounded zero is never "-0.0" on the wire.
inline double roundMoney(double amount) {
    if (!std::isfinite(amount))
        return amount;
    const double rounded = std::round(amount * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

}  // namespace toolkit::numbers
