#pragma once

// How the balance report writes figures and times, wherever it shows them. Sums of money are
// in the number format chosen in the settings, so‘m after and dollars before the amount; the
// other figures (quantities, counts) keep the report's own form: a point before the decimals,
// the whole part grouped in threes by blanks, halves rounded away from zero.

#include <QDateTime>
#include <QString>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
class Tr;
}  // namespace kavsar

namespace kavsar::balance_report {

// 9876543.216 gives "9 876 543.22"; with no decimals there is no point (12.5 gives "13").
QString balanceNumber(double value, int fractionDigits = 2);
// "-1 000.00 so‘m" in the default format, the unit in the interface language
QString balanceSom(const Tr& tr, const AppNumberFormatter& money, double value);
// "$ 5 678.50" in the default format
QString balanceDollar(const AppNumberFormatter& money, double value);
// A sum of money in `money`'s format, without a unit; "—" for no figure.
QString balanceMoney(const AppNumberFormatter& money, double value);
// The number with no decimals.
QString balanceInteger(double value);
// A count with what it counts, in the form the interface language wants after that number:
// "3 ta", "3 продажи", "3 sales"; `key` names the forms "<key>.one", "<key>.few", "<key>.many".
QString balanceCount(const Tr& tr, qint64 count, const QString& key);
// "dd.MM.yyyy HH:mm" in local time, "—" when there is no time.
QString balanceDate(const std::optional<QDateTime>& time);

// The mark of an absent value.
inline const QString kBalanceDash = QStringLiteral("—");

}  // namespace kavsar::balance_report
