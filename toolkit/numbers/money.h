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

// A sum as a screen shows it in whole units: rounded once, from its cents. A difference shown
// beside its parts is taken of the parts as shown, so that the three agree on the screen.
inline double roundWhole(double amount) {
    const double cents = roundMoney(amount);
    if (!std::isfinite(cents))
        return cents;
    const double whole = std::round(cents);
    return whole == 0.0 ? 0.0 : whole;
}

}  // namespace toolkit::numbers
