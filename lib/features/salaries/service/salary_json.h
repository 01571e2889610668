#pragma once

// Lenient readers of the salary and shift answers: the server's figures arrive as numbers or
// as numeric text, and a value of the wrong kind falls back instead of breaking a view.

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

namespace kavsar {
class Tr;
}

namespace kavsar::salaries {

// The member `key` of `object` when it is an object; null otherwise.
const boost::json::value* member(const boost::json::value& object, std::string_view key);
// A number, or text that reads as one (nan and inf refused); none for anything else.
std::optional<double> numberOf(const boost::json::value* value);
double numberOr(const boost::json::value* value, double fallback = 0);
// A text member as text; numbers and booleans in their JSON form; none when missing or null.
std::optional<QString> textOf(const boost::json::value* value);
QString textOr(const boost::json::value* value, const QString& fallback = {});
// An epoch-milliseconds instant: a number cut to its whole part, or text holding a whole number.
std::optional<qint64> instantOf(const boost::json::value* value);
// The value as the server wrote it ("1500000.0", "5", "2.5"), "0" when missing or null.
QString plainNumber(const boost::json::value* value);
// A whole number grouped by threes with the grouping sign of the interface language's locale
// ("1 234" in Uzbek and Russian, with a no-break space; "1,234" in English).
QString groupedWhole(qint64 value, const QString& language);
// Rounded half away from zero, then grouped.
QString groupedRounded(double value, const QString& language);
// Rounded half away from zero, not grouped ("1234"); 0 for a value that is not finite.
QString plainRounded(double value);
// Cut toward zero, then grouped.
QString groupedTruncated(double value, const QString& language);
// A payment's kind as the user reads it: the codes "AVANS" and "OYLIK" (in any case) by their
// translated names, any other kind as the server wrote it.
QString paymentKindName(const QString& code, const Tr& tr);

}  // namespace kavsar::salaries
