#pragma once

// Numbers typed into the label and price-tag forms.

#include <QString>

#include <optional>

namespace kavsar::labels {

// A decimal number with a point or a comma as its separator; none for anything else
// ("nan", "inf" and overflow included).
std::optional<double> readTypedDecimal(const QString& text);
// A whole number (blanks around it allowed); none for anything else or beyond 32 bits.
std::optional<int> readTypedInteger(const QString& text);
// A number as the forms show it: shortest form with ".0" on whole values (12.0, 2.5).
QString decimalFieldText(double value);

}  // namespace kavsar::labels
