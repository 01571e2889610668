#pragma once

// The texts of an order card on the board: money, the arrival line and the delivery
// countdown, each from plain numbers so that a card and a test read them alike.

#include "core/page_fwd.h"

#include <QString>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

// The amount rounded to a whole number (halves away from zero), its digits grouped as `money`
// groups them, and the currency: 98765.5 gives "98 766 so‘m".
QString orderMoney(double amount, const Tr& tr, const AppNumberFormatter& money);
// What is left to pay of the total after the advance, never below 0, to the tiyin.
double orderRemainder(double total, double advance);
// When the order came: "Vaqt mavjud emas" without a time, "Bugun HH:mm" on today's local
// date, else "dd.MM.yyyy HH:mm".
QString arrivalText(qint64 createdAt, qint64 now, const Tr& tr);
// The time left until delivery ("1 kun 02:03:04", "00:59:07"); none when it has come.
std::optional<QString> countdownText(qint64 remainingMs, const Tr& tr);

}  // namespace kavsar::orders
