#pragma once

// Readers for the fields whose server form is looser than the strict toolkit readers allow:
// values taken in their text form, numbers that arrive as text, and date-times that arrive
// as epoch milliseconds or ISO-8601 text.

#include "toolkit/json/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string_view>
#include <variant>

namespace kavsar {

// --- numbers in text ------------------------------------------------------------------------

// Numbers that arrive as text, through the one number reader (toolkit/numbers): plain or
// exponent notation with an optional sign and surrounding blanks ("12.5", "-3", "1e5");
// refuses "nan", "inf", values beyond a double, and anything else that is not a number.
std::optional<double> parseDecimalText(QStringView text);

// A whole decimal number ("12", "-7", "+3"); refuses fractions, exponents and overflow.
std::optional<qint64> parseIntegerText(QStringView text);

// --- values in their text form --------------------------------------------------------------

// The text form of any JSON value: a string is its own text, the number 12 gives "12",
// true gives "true". A number beyond a double's range (1e400) fails with JsonTypeError
// naming `key`: it has no text that could be written back.
QString anyValueAsText(const boost::json::value& value, std::string_view key = {});

// The text form of the value under `key`, or none when it is missing or null.
std::optional<QString> optionalAnyAsText(const toolkit::json::Reader& reader, std::string_view key);

// A JSON array whose elements are each taken in their text form; the empty list when
// missing or null. A null element fails the read like any list element of the wrong kind.
QStringList anyAsTextList(const toolkit::json::Reader& reader, std::string_view key);

// The value's text form parsed as a whole number; `fallback` when missing, null or not a
// whole number (so the decimal 2.0, whose text is "2.0", gives the fallback). A number
// beyond a double's range fails the read, as in anyValueAsText.
qint64 integerFromText(const toolkit::json::Reader& reader, std::string_view key, qint64 fallback);

// The value's text form parsed by parseDecimalText; `fallback` when missing, null or not a
// number; a number beyond a double's range fails the read, as in anyValueAsText.
double decimalFromText(const toolkit::json::Reader& reader, std::string_view key, double fallback);

// --- flags ---------------------------------------------------------------------------------

// True only when the value under `key` is the JSON value true: a flag the server may send as
// text, a number or not at all, which only a plain true turns on.
bool plainlyTrue(const toolkit::json::Reader& reader, std::string_view key);

// --- whole numbers --------------------------------------------------------------------------

// A JSON integer within qint64's range; none for anything else: a decimal (even 5.0), text, or
// an integer beyond the range.
std::optional<qint64> wholeNumberOf(const boost::json::value& value);

// The whole number `value` holds, for the fields where a fraction or a text means the server
// sent something else: none when `value` is null (missing or null); anything wholeNumberOf
// refuses fails the read with JsonTypeError naming `key`.
std::optional<qint64> optionalWholeNumber(const boost::json::value* value, std::string_view key);

// A number field that keeps the JSON kind it arrived in (an integer stays an integer).
using JsonNumber = std::variant<qint64, double>;

// Any JSON number under `key`, integers kept apart from decimals; integer 0 when missing or
// null; another kind, or a decimal beyond a double's range, fails the read.
JsonNumber readJsonNumber(const toolkit::json::Reader& reader, std::string_view key);
boost::json::value toValue(const JsonNumber& number);
double toDouble(const JsonNumber& number);

// --- date-times -----------------------------------------------------------------------------

// Milliseconds either side of the epoch beyond which a timestamp is refused (100,000,000 days).
inline constexpr qint64 kMaxEpochMilliseconds = 8'640'000'000'000'000;

// An ISO-8601 date ("2024-03-05", local midnight) or date-time joined by "T" or a blank, with
// optional seconds, fraction and zone ("Z", "+05:00", "+0500", "+05"). Without a zone the
// result is local time, with "Z" UTC, with an offset that offset (so it is written back as
// it came). None when it does not parse or names a day, time or offset that does not exist.
std::optional<QDateTime> parseIsoDateTime(QStringView text);

// Epoch milliseconds as a local or UTC date-time; throws JsonTypeError naming `key` beyond
// kMaxEpochMilliseconds.
QDateTime localDateTimeFromMsecs(qint64 milliseconds, std::string_view key);
QDateTime utcDateTimeFromMsecs(qint64 milliseconds, std::string_view key);

// The common date-time rule: a JSON integer is epoch milliseconds in local time, a JSON
// string is parsed by parseIsoDateTime; anything else (missing, null, a decimal, a boolean,
// an unparsable string) gives none. Only an integer out of range fails the read: beyond
// kMaxEpochMilliseconds, or a local date before year 1 or after 9999, which the written
// form's four-digit year cannot hold.
std::optional<QDateTime> readDateTime(const toolkit::json::Reader& reader, std::string_view key);

// "2024-03-05T09:07:45.123": no zone designator for a local time, a trailing "Z" for UTC,
// an offset ("+05:00") for a time with one. A local time in the hour the clocks are put back,
// whose wall-clock text names two instants, is written with its offset so that it reads back
// as the same instant. Years are written with four digits.
QString formatIsoDateTime(const QDateTime& dateTime);

// formatIsoDateTime as a JSON string, or null for none.
boost::json::value isoDateTimeValue(const std::optional<QDateTime>& dateTime);

}  // namespace kavsar
