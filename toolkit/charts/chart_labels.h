#pragma once

// Label texts of axes and values, written with a "." as the decimal point whatever the
// locale, as chart labels are.

#include <QString>

namespace toolkit::charts {

// A short label: 1.5K for 1,500, 2.0M for 2,000,000 (one decimal from a thousand up), 950
// for 950 (whole numbers below a thousand, rounded). Never "-0"; empty for NaN, "∞" or "-∞"
// for infinities.
QString compactNumber(double value);

// `value` with exactly `decimals` digits after the point, rounded half away from zero
// (2.25 with one decimal is 2.3, not the 2.2 of its binary form), never "-0.0".
QString fixedNumber(double value, int decimals);

// The shortest text that reads back as the same double, with at least one digit after the
// point: 12 is "12.0", 12.5 is "12.5", 0.1 is "0.1".
QString shortestNumber(double value);

}  // namespace toolkit::charts
