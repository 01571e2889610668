#pragma once

// The server's summary of one cash-desk shift, read leniently: every key may be missing or
// of another kind, and falls back so that the report always shows.

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {

class AppNumberFormatter;

// A number, or numeric text; 0 for anything else.
double shiftAmount(const boost::json::value* value);
// A whole sum in `money`'s format and " UZS" ("1 250 000 UZS", "1.250.000 UZS"): rounded half
// away from zero to no decimals, grouped as the format groups.
QString shiftMoney(const AppNumberFormatter& money, double amount);
QString shiftMoney(const AppNumberFormatter& money, const boost::json::value* value);
// "dd.MM.yyyy HH:mm" in local time; "-" when missing or null.
QString shiftTime(const boost::json::value* value);
// An object, or the JSON text of one; empty otherwise.
boost::json::object shiftObject(const boost::json::value* value);
// A list, or the JSON text of one; none otherwise.
std::optional<boost::json::array> shiftList(const boost::json::value* value);
// A payment method's net: its "balance" when given, else trade - outlay - returned.
double methodNet(const boost::json::value& method);
// Whole percentages of the paid and credit shares; none when their sum is 0 or less.
struct SalesShares {
    int paid = 0;
    int credit = 0;
    int paidBar = 0;
    int creditBar = 0;
};
std::optional<SalesShares> salesShares(double paid, double credit);

}  // namespace kavsar
