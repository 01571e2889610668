#include "features/market_care/reviews/care_values.h"

#include "kit/style/number_or_zero.h"
#include "toolkit/json/json.h"

#include <QRegularExpression>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavsar::market_care {

namespace {

using toolkit::json::presentValue;

QString careTextOf(const boost::json::value& value) {
    if (value.is_string())
        return toolkit::json::toQString(value.get_string());
    try {
        return toolkit::json::anyAsText(value);
    } catch (const std::exception&) {
        // A number beyond a double's range has no text form; it reads as nothing.
        return {};
    }
}

qint64 careTruncated(double number) {
    if (!std::isfinite(number))
        return 0;
    constexpr double kLimit = 9.2e18;
    return static_cast<qint64>(std::trunc(std::clamp(number, -kLimit, kLimit)));
}

}  // namespace

QString careText(const boost::json::object& object, std::string_view key, const QString& fallback) {
    const boost::json::value* value = presentValue(object, key);
    return value ? careTextOf(*value) : fallback;
}

std::optional<QString> careOptionalText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return careTextOf(*value);
}

qint64 careInteger(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return static_cast<qint64>(std::min<std::uint64_t>(value->get_uint64(), std::numeric_limits<qint64>::max()));
    if (value->is_double())
        return careTruncated(value->get_double());
    if (value->is_string()) {
        bool ok = false;
        const qint64 number = toolkit::json::toQString(value->get_string()).trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    return 0;
}

double careDecimal(const boost::json::object& object, std::string_view key) {
    return numberOrZero(presentValue(object, key));
}

std::optional<QDateTime> careDateTime(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double millis = value->to_number<double>();
        if (!std::isfinite(millis))
            return std::nullopt;
        const QDateTime moment = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(millis)).toLocalTime();
        return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
    }
    return careDateTimeFromText(careTextOf(*value));
}

std::optional<QDateTime> careDateTimeFromText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QString fraction = match.captured(7);
    const int millis = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), millis);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    QDateTime moment;
    if (zone.isEmpty()) {
        moment = QDateTime(date, time);
    } else if (zone.compare(QStringLiteral("z"), Qt::CaseInsensitive) == 0) {
        moment = QDateTime(date, time, Qt::UTC);
    } else {
        QString digits = zone.mid(1);
        digits.remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        const int sign = zone.startsWith(u'-') ? -1 : 1;
        moment = QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
    }
    if (!moment.isValid())
        return std::nullopt;
    return moment.toLocalTime();
}

QList<const boost::json::object*> careObjects(const boost::json::object& object, std::string_view key) {
    QList<const boost::json::object*> entries;
    const boost::json::value* list = object.if_contains(key);
    if (!list || !list->is_array())
        return entries;
    for (const boost::json::value& entry : list->get_array()) {
        if (entry.is_object())
            entries.append(&entry.get_object());
    }
    return entries;
}

}  // namespace kavsar::market_care
