#pragma once

// The lenient readers of the customer-care answers: a missing, null or odd value gives the
// field's default instead of failing the whole answer, as the server's other clients read them.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

namespace kavsar::market_care {

// A text as it is, any other value in its text form (12 gives "12", true "true"); absent or
// null gives `fallback`.
QString careText(const boost::json::object& object, std::string_view key, const QString& fallback = {});
// As careText, but absent or null gives no value (an empty text stays an empty text).
std::optional<QString> careOptionalText(const boost::json::object& object, std::string_view key);
// A number truncated to a whole number, a text read as a whole number; anything else 0.
qint64 careInteger(const boost::json::object& object, std::string_view key);
// A number as it is, a text read by the one number reader; anything else 0.
double careDecimal(const boost::json::object& object, std::string_view key);
// Milliseconds since the epoch, or an ISO-8601 date or date-time (a blank may stand for the
// "T"; seconds, fraction and zone optional; no zone is local time), as local time; none when
// absent, null or unreadable.
std::optional<QDateTime> careDateTime(const boost::json::object& object, std::string_view key);
std::optional<QDateTime> careDateTimeFromText(const QString& text);

// The entries of the array under `key` that are objects; none when the key holds no array.
QList<const boost::json::object*> careObjects(const boost::json::object& object, std::string_view key);

// Those entries, each read by T::fromJson: an entry of another kind is passed over, not a
// failure of the whole answer.
template <typename T>
QList<T> careRecords(const boost::json::object& object, std::string_view key) {
    QList<T> records;
    for (const boost::json::object* entry : careObjects(object, key))
        records.append(T::fromJson(*entry));
    return records;
}

}  // namespace kavsar::market_care
