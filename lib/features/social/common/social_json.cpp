#include "features/social/common/social_json.h"

#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"
#include "toolkit/json/scalar_values.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::social {

namespace {

std::optional<qint64> truncated(double real) {
    if (!std::isfinite(real) || real >= 9.2e18 || real <= -9.2e18)
        return std::nullopt;
    return qint64(std::trunc(real));
}

QString anyText(const boost::json::value& value) {
    try {
        return toolkit::json::anyAsText(value);
    } catch (const std::exception&) {
        return QString();
    }
}

}  // namespace

const boost::json::object& requireObject(const boost::json::value& value, std::string_view what) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError(std::string(what), "object", toolkit::json::kindName(value));
    return *object;
}

const boost::json::array& requireArray(const boost::json::value& value, std::string_view what) {
    const boost::json::array* array = value.if_array();
    if (!array)
        throw toolkit::json::JsonTypeError(std::string(what), "array", toolkit::json::kindName(value));
    return *array;
}

const boost::json::value* fieldOf(const boost::json::object& object, std::string_view key) {
    return object.if_contains(key);
}

QString textOr(const boost::json::value* value, const QString& absent) {
    if (!value || value->is_null())
        return absent;
    return anyText(*value);
}

std::optional<QString> optionalText(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    return anyText(*value);
}

std::optional<QString> stringOrNull(const boost::json::value* value) {
    const std::optional<QString> text = optionalText(value);
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("null"))
        return std::nullopt;
    return trimmed;
}

std::optional<qint64> optionalInteger(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return value->get_uint64() > quint64(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(qint64(value->get_uint64()));
    if (value->is_double())
        return truncated(value->get_double());
    bool ok = false;
    const qint64 parsed = anyText(*value).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

qint64 integerOr(const boost::json::value* value, qint64 fallback) {
    return optionalInteger(value).value_or(fallback);
}

double realOrZero(const boost::json::value* value) {
    if (const std::optional<double> number = toolkit::json::numberValue(value))
        return *number;
    if (!value || !value->is_string())
        return 0;
    return parseNumber(anyText(*value).trimmed()).value_or(0);
}

bool lastFlag(const boost::json::value* value, bool zeroIsFalse) {
    if (!value || value->is_null())
        return true;
    if (value->is_bool())
        return value->get_bool();
    const QString text = anyText(*value).toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    if (zeroIsFalse) {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok, 10);
        if (ok)
            return number != 0;
    }
    return true;
}

void readSocialField(const boost::json::value* value, QString& field) {
    field = textOr(value, kNullId);
}

void readSocialField(const boost::json::value* value, std::optional<QString>& field) {
    field = optionalText(value);
}

void readSocialField(const boost::json::value* value, qint64& field) {
    field = integerOr(value, field);
}

void readSocialField(const boost::json::value* value, std::optional<qint64>& field) {
    field = optionalInteger(value);
}

void readSocialField(const boost::json::value* value, std::optional<QDateTime>& field) {
    field = isoDate(value);
}

std::optional<QDateTime> isoDate(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    const QString text = anyText(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

std::optional<QDateTime> postDate(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string())
        return isoDate(value);
    if (!value->is_number())
        return std::nullopt;
    const std::optional<qint64> epoch = optionalInteger(value);
    if (!epoch)
        return std::nullopt;
    constexpr qint64 kMillisecondsFrom = 1'000'000'000'000;
    const qint64 milliseconds = *epoch < kMillisecondsFrom ? *epoch * 1000 : *epoch;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).toLocalTime();
}

}  // namespace kavsar::social
