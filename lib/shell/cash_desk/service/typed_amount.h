#pragma once

// The one rule for numbers people type into amount and quantity fields, shared by the
// cash desk and the counter.

#include <QString>

#include <optional>

namespace kavsar {
struct NumFormatConfig;
}

namespace kavsar {

// A typed number in the chosen number format: blanks around it and the format's group
// separator are dropped, and the format's decimal separator (a point for a format without
// one) and a decimal comma both count. None for blank text and for anything that is not a
// plain number ("nan", "inf", a second separator, a value beyond a double).
std::optional<double> readTypedNumber(const NumFormatConfig& config, const QString& text);

// The largest amount a till takes: twelve whole digits. Far below 2^53 cents, so every
// amount up to it is still exact to the cent in a double; anything larger is a slip of
// the keyboard, not money.
inline constexpr double kLargestAmount = 999'999'999'999.99;

// A typed amount: the number rounded to cents, or why there is none.
struct TypedAmount {
    std::optional<double> value;  // set only for a number within the till's range
    bool tooLarge = false;
};

TypedAmount readTypedAmount(const NumFormatConfig& config, const QString& text);

// What the user is told about an amount beyond the till's range.
QString tooLargeAmountText();

}  // namespace kavsar
