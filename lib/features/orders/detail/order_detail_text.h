#pragma once

// How the order detail pieces write amounts, quantities, ids and the time left.

#include "core/page_fwd.h"

#include <QString>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

// Whole so‘m, halves away from zero, the digits grouped as `money` groups them: "1 234 567 so‘m"
// (the unit in the interface language).
QString groupedSumText(const Tr& tr, const AppNumberFormatter& money, double amount);
// A whole number, halves away from zero, neither grouped nor followed by a unit.
QString wholeNumberText(double value);
// A whole quantity without decimals, any other with exactly two: 3, 0.25, 1.13.
QString lineQuantityText(double quantity);
// The shortest decimal form with at least one digit after the point: 2.0, 2.5.
QString shortQuantityText(double quantity);
// The order id a header shows: the first 8 characters upper-cased when it is longer.
QString shortOrderId(const QString& id);
// The hours, minutes and seconds past the last whole day of `seconds`: "05:06:07". Written
// without formatting machinery: every countdown in sight is written anew each second.
QString dayClockText(qint64 seconds);
// The time left before a delivery, above zero: "05:06:07", or "2 kun 05:06:07" with `daysWord`
// "kun" from one whole day on.
QString timeLeftText(qint64 milliseconds, const QString& daysWord);

}  // namespace kavsar::orders
