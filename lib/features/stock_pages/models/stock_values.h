#pragma once

// Reading the stock reports' items, which stay the JSON objects the server sent, and writing
// their figures by the reports' own rules rather than the chosen number format.

#include <QString>

#include <boost/json/fwd.hpp>

#include <string_view>

namespace kavsar::stock_pages {

// The number under `key`; 0 when it is absent or not a JSON number.
double numberAt(const boost::json::object& item, std::string_view key);

// The text under `key`; `fallback` when it is absent or null. A value of another kind is
// written as it came (a number's JSON text).
QString textAt(const boost::json::object& item, std::string_view key, const QString& fallback = {});

// The value under `key` written out unchanged: an integer without a fraction, a decimal in
// the shortest form that reads back as it (with ".0" on a whole one), a text as itself;
// `fallback` when absent or null.
QString asReceived(const boost::json::object& item, std::string_view key, const QString& fallback = {});

// `value` with exactly `decimals` digits after the point, rounded half away from zero on the
// exact binary value (so 0.125 with two decimals is 0.13, and 1.005, stored a little below,
// is 1.00); never "-0.00". Not-finite values are written as 0.
QString fixedHalfAway(double value, int decimals);

// The shortest text that reads back as `value`, with at least one digit after the point:
// 5.0, 1234.5, 0.1.
QString shortestDecimal(double value);

}  // namespace kavsar::stock_pages
