#pragma once

#include <QString>

#include <optional>

namespace kavsar::manufacturing {

// An amount as people type it on the manufacturing pages: a decimal point or comma, digits
// optionally grouped by blanks ("1 500 000,50"); none for anything else.
std::optional<double> typedNumber(QString text);

// The same, with anything that is not such a number read as 0.
double typedAmount(QString text);

// A figure in its shortest decimal form, always with a fractional part (5 as "5.0", 0.25 as
// "0.25").
QString decimalText(double value);

}  // namespace kavsar::manufacturing
