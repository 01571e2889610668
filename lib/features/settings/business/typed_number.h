#pragma once

#include "core/formats/number_format.h"

#include <QString>

#include <optional>

namespace kavsar::settings {

// A number put into a field for the user to edit, in the chosen format's decimal separator
// ("." for a format without one), in its shortest form with a fraction (15.0, 41.2995), so
// that reading the field back gives the same number under every format.
QString typedDecimalText(double value, const NumFormatConfig& format);

// The number typed into such a field, read with the chosen format's separators (surrounding
// blanks allowed); none for text that holds no finite number.
std::optional<double> readTypedDecimal(const QString& text, const NumFormatConfig& format);

}  // namespace kavsar::settings
