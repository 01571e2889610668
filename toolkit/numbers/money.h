#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace toolkit::numbers {

namespace detail {

// `size` (finite, not negative, below 1e13) in whole cents, rounded half up on the shortest
// decimal that reads back as it: "1.005", "4515", "0.1". Kept out of line: it is the rare case.
[[gnu::noinline]] inline std::int64_t decimalCents(double size) {
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, size, std::chars_format::fixed);
    std::int64_t cents = 0;
    int decimals = -1;  // none read yet: still the whole part
    bool up = false;
    for (const char* at = text; at != written.ptr; ++at) {
        if (*at == '.') {
            decimals = 0;
            continue;
        }
        if (decimals >= 2) {
            up = decimals == 2 && *at >= '5';
            break;
        }
        cents = cents * 10 + (*at - '0');
        if (decimals >= 0)
            ++decimals;
    }
    for (int missing = decimals < 0 ? 2 : 2 - decimals; missing > 0; --missing)
        cents *= 10;
    return up ? cents + 1 : cents;
}

}  // namespace detail

// Money is compared, summed for display and sent in whole cents, rounded half up (away from
// zero) on the amount as written in decimal, as a shop rounds it: 0.5 kg at $2.01 is $1.005,
// which as a binary double lies just below and would otherwise round to $1.00. A value that is
// not finite passes through for the caller's own check, and a rounded zero is never "-0.0" on
// the wire.
inline double roundMoney(double amount) {
    if (!std::isfinite(amount))
        return amount;
    const double size = std::fabs(amount);
    const double scaled = size * 100.0;
    const double whole = std::round(scaled);
    // The written amount lies within a few units of the last place of `scaled`: away from a
    // half cent both round alike, and the binary rounding is the answer. From 1e13 on a double
    // holds no cents of its own to round.
    const double fromHalf = std::fabs(std::fabs(scaled - whole) - 0.5);
    constexpr double kWholeCentsOnly = 1e13;
    double rounded = 0.0;
    if (size >= kWholeCentsOnly || fromHalf > std::max(4.0 * std::numeric_limits<double>::epsilon() * scaled, 1e-9))
        rounded = std::copysign(whole / 100.0, amount);
    else
        rounded = std::copysign(static_cast<double>(detail::decimalCents(size)) / 100.0, amount);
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
