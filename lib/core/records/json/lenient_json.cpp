#include "core/records/json/lenient_json.h"

#include "core/records/json/json_converters.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::lenient_json {

const boost::json::value* member(const boost::json::value& object, std::string_view key) {
    const boost::json::object* fields = object.if_object();
    return fields ? fields->if_contains(key) : nullptr;
}

std::optional<double> numberOf(const boost::json::value* value) {
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double number = value->to_number<double>();
        if (std::isfinite(number))
            return number;
        return std::nullopt;
    }
    if (value->is_string())
        return parseDecimalText(toolkit::json::toQString(value->get_string()).trimmed());
    return std::nullopt;
}

double numberOr(const boost::json::value* value, double fallback) {
    return numberOf(value).value_or(fallback);
}

std::optional<QString> textOf(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string())
        return toolkit::json::toQString(value->get_string());
    if (value->is_object() || value->is_array())
        return QString::fromStdString(toolkit::json::toText(*value));
    try {
        return anyValueAsText(*value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString textOr(const boost::json::value* value, const QString& fallback) {
    return textOf(value).value_or(fallback);
}

std::optional<qint64> instantOf(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return value->get_uint64() > kMaxEpochMilliseconds ? std::nullopt
                                                           : std::optional<qint64>(qint64(value->get_uint64()));
    if (value->is_double()) {
        const double whole = std::trunc(value->get_double());
        if (!std::isfinite(whole) || std::fabs(whole) > double(kMaxEpochMilliseconds))
            return std::nullopt;
        return qint64(whole);
    }
    if (value->is_string())
        return parseIntegerText(toolkit::json::toQString(value->get_string()).trimmed());
    return std::nullopt;
}

QString plainNumber(const boost::json::value* value) {
    if (!value || value->is_null())
        return QStringLiteral("0");
    return textOr(value, QStringLiteral("0"));
}

}  // namespace kavsar::lenient_json
