#include "features/salaries/service/salary_json.h"

#include "core/records/json/json_converters.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"

#include <QLocale>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavsar::salaries {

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

QString groupedWhole(qint64 value, const QString& language) {
    // The salary pages group as the interface language's locale does, not as the computer's.
    QLocale locale = language == u"ru"   ? QLocale(QLocale::Russian, QLocale::Russia)
                     : language == u"uz" ? QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan)
                                         : QLocale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

namespace {

qint64 clampedWhole(double value) {
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = 9.0e18;
    return qint64(std::clamp(value, -limit, limit));
}

}  // namespace

QString groupedRounded(double value, const QString& language) {
    return groupedWhole(clampedWhole(std::round(value)), language);
}

QString plainRounded(double value) {
    return QString::number(clampedWhole(std::round(value)));
}

QString groupedTruncated(double value, const QString& language) {
    return groupedWhole(clampedWhole(std::trunc(value)), language);
}

QString paymentKindName(const QString& code, const Tr& tr) {
    const QString plain = code.trimmed();
    if (plain.compare(QStringLiteral("AVANS"), Qt::CaseInsensitive) == 0)
        return tr.text(QStringLiteral("salaries.view_advance"));
    if (plain.compare(QStringLiteral("OYLIK"), Qt::CaseInsensitive) == 0)
        return tr.text(QStringLiteral("salaries.view_salary"));
    return code;
}

}  // namespace kavsar::salaries
