#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

namespace toolkit::numbers {

// What a number may look like. The default is decimal text as programs write it.
struct Syntax {
    QChar decimalSeparator = u'.';
    // Null: digits are never grouped. Otherwise the integer part may be grouped in threes
    // ("1 234 567"); when it is a blank, the no-break spaces of copied numbers count as it.
    QChar groupSeparator{};
    bool exponent = true;  // "1.5e3"
};

// The one reader of numbers held as text, typed by people or sent by the server: blanks
// around the number, an optional sign, digits with at most one decimal separator (".5" and
// "5." count) and, where the syntax allows them, groups and an exponent. None for anything
// else: "nan", "inf", a second separator, badly placed groups (under a format grouped by
// ".", "1.5" could otherwise read as 15) and values beyond the range of a double. A
// separator that is a digit, or the same as the group separator, reads nothing.
std::optional<double> read(QStringView text, const Syntax& syntax = {});

}  // namespace toolkit::numbers
