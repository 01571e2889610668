#pragma once

// How the balance report writes amounts and times, wherever it shows them: a point before
// the decimals, the whole part grouped in threes by blanks, halves rounded away from zero,
// so‘m after and dollars before the amount. The number format chosen in the settings is not
// used here.

#include <QDateTime>
#include <QString>

#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar::balance_report {

// 9876543.216 gives "9 876 543.22"; with no decimals there is no point (12.5 gives "13").
QString balanceNumber(double value, int fractionDigits = 2);
// "-1 000.00 so‘m", the unit in the interface language
QString balanceSom(const Tr& tr, double value);
// "$ 5 678.50"
QString balanceDollar(double value);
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
