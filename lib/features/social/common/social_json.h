#pragma once

// The forgiving readings of the social endpoints' records: every key may be missing or null,
// and a value of an unexpected kind becomes text, a number or nothing rather than an error.

#include <QDateTime>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

namespace kavsar::social {

// The value as an object or a list; throws JsonTypeError naming `what` when it is not one.
const boost::json::object& requireObject(const boost::json::value& value, std::string_view what);
const boost::json::array& requireArray(const boost::json::value& value, std::string_view what);

// The text of an identifier that is missing or null.
inline const QString kNullId = QStringLiteral("null");

// The value under `key`, or null when the object lacks it.
const boost::json::value* fieldOf(const boost::json::object& object, std::string_view key);

// The value's text form (a string its text, 12 gives "12", true "true"); `absent` when the
// value is missing or null.
QString textOr(const boost::json::value* value, const QString& absent);
// The value's text form, or none when missing or null.
std::optional<QString> optionalText(const boost::json::value* value);
// The same trimmed, none too when blank or the text "null".
std::optional<QString> stringOrNull(const boost::json::value* value);

// An integer: a JSON integer as it is, a real truncated toward zero, anything else its text
// read as a decimal integer; none when missing, null or not a number.
std::optional<qint64> optionalInteger(const boost::json::value* value);
// The same with `fallback` for none.
qint64 integerOr(const boost::json::value* value, qint64 fallback);
// A real: a JSON number as it is, anything else its text read by the one number reader; 0
// when missing, null or not a number.
double realOrZero(const boost::json::value* value);

// A flag that ends paging when in doubt: missing or null is true, a boolean itself, the text
// "true"/"false" in any letter case that value; with `zeroIsFalse` a decimal integer (as a
// number or a text) is false when 0 and true otherwise; anything else is true.
bool lastFlag(const boost::json::value* value, bool zeroIsFalse);

// The value's text read as an ISO-8601 date-time (no zone: local time), in local time; none
// when missing, null or not a date.
std::optional<QDateTime> isoDate(const boost::json::value* value);
// A post's date: a text as isoDate, a number an epoch time in seconds below 10^12 and in
// milliseconds from there up (a real truncated), any other kind none.
std::optional<QDateTime> postDate(const boost::json::value* value);

// One field of a record by its type: text by textOr with kNullId, text that may be none by
// optionalText, numbers by integerOr (keeping the field's default) and optionalInteger, a
// date-time by isoDate.
void readSocialField(const boost::json::value* value, QString& field);
void readSocialField(const boost::json::value* value, std::optional<QString>& field);
void readSocialField(const boost::json::value* value, qint64& field);
void readSocialField(const boost::json::value* value, std::optional<qint64>& field);
void readSocialField(const boost::json::value* value, std::optional<QDateTime>& field);

}  // namespace kavsar::social
