#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

namespace kavsar {

// Numbers typed by people in the number format they chose, through the one number reader
// (toolkit/numbers): an optional sign, digits, and at most one `decimalSeparator` ("12",
// "-3,5" with a decimal comma, ".5", "5."). Digits may be grouped in threes by
// `groupSeparator` ("1 234 567,5"); when the group separator is a blank, the no-break
// spaces that copied numbers carry count as it too. Blanks around the number are ignored.
// None for anything else: "nan", "inf", exponents, a second separator, badly placed groups
// ("1.5" under a format whose groups are ".", which could otherwise read as 15), and values
// beyond the range of a double.
std::optional<double> parseNumber(QStringView text, QChar decimalSeparator = u'.', QChar groupSeparator = u' ');

}  // namespace kavsar
