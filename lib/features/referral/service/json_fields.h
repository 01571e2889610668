#pragma once

// Field readers the referral records share: a missing or null key is absent, any other value
// is read as its text where a text is wanted.

#include "toolkit/json/json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <cmath>
#include <optional>

namespace kavsar::referral::fields {

using toolkit::json::presentValue;

inline QString text(const boost::json::object& map, std::string_view key, const QString& fallback = {}) {
    const boost::json::value* value = presentValue(map, key);
    if (!value)
        return fallback;
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value, key);
}

// A number as sent, or the number its text spells; none when the text spells none.
inline std::optional<double> looseNumber(const boost::json::value& value, std::string_view key) {
    if (value.is_number())
        return value.to_number<double>();
    const QString shown =
        value.is_string() ? toolkit::json::toQString(value.get_string()) : toolkit::json::anyAsText(value, key);
    bool ok = false;
    const double number = shown.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// An ISO-8601 date or date-time (a blank may stand for the "T") in local time; none when the
// text is no such date.
inline std::optional<QDateTime> isoDateTime(QString text) {
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

}  // namespace kavsar::referral::fields
