#include "features/usage_health/models/business_usage_health.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::usage_health {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

// A number the parser could not hold (1e400 arrives as infinity) counts as none.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// A JSON number truncated toward zero; anything else read from its text form as a whole
// number, 0 when it is not one.
qint64 integerOf(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return 0;
    if (const std::int64_t* whole = value->if_int64())
        return *whole;
    if (const std::uint64_t* large = value->if_uint64())
        return *large > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(*large);
    if (const double* real = value->if_double()) {
        const double truncated = std::trunc(finiteOrZero(*real));
        // Beyond what a whole number holds: the nearest end of its range.
        if (truncated >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (truncated <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(truncated);
    }
    return parseIntegerText(anyValueAsText(*value, key).trimmed()).value_or(0);
}

// A JSON number as it is; anything else read from its text form through the one number
// reader, 0 when it is not a number.
double realOf(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return 0;
    if (value->is_number())
        return finiteOrZero(value->to_number<double>());
    return parseDecimalText(anyValueAsText(*value, key)).value_or(0);
}

// A figure by its kind: a count by integerOf, an amount by realOf.
void readFigure(const Reader& reader, std::string_view key, qint64& count) {
    count = integerOf(reader, key);
}
void readFigure(const Reader& reader, std::string_view key, double& amount) {
    amount = realOf(reader, key);
}

QDateTime dateOf(const Reader& reader, const QDateTime& now) {
    const boost::json::value* value = reader.find("date");
    const QString text = value ? anyValueAsText(*value, "date") : QString();
    if (text.isEmpty())
        return now;
    const std::optional<QDateTime> parsed = parseIsoDateTime(text);
    if (!parsed)
        throw JsonTypeError("date", "ISO 8601 date", "text");
    // With a zone the instant is kept in UTC; without one it is local time.
    return parsed->timeSpec() == Qt::LocalTime ? *parsed : parsed->toUTC();
}

}  // namespace

DailyKpiDto DailyKpiDto::fromJson(const boost::json::value& value, const QDateTime& now) {
    const Reader reader(value, "dailyKpi");
    DailyKpiDto kpi;
    kpi.date = dateOf(reader, now);
    forFields(kpi, [&reader](std::string_view key, auto& figure) { readFigure(reader, key, figure); });
    return kpi;
}

namespace {

QList<DailyKpiDto> _listKpi(const Reader& reader, const QDateTime& now) {
    const boost::json::value* value = reader.find("dailyKpis");
    QList<DailyKpiDto> kpis;
    if (!value || !value->is_array())
        return kpis;
    const boost::json::array& entries = value->get_array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string key = toolkit::json::elementKey("dailyKpis", qsizetype(i));
        if (!entries[i].is_object())
            throw JsonTypeError(key, "object", toolkit::json::kindName(entries[i]));
        try {
            kpis.append(DailyKpiDto::fromJson(entries[i], now));
        } catch (const JsonTypeError& error) {
            throw error.nestedIn(key);
        }
    }
    return kpis;
}

}  // namespace

BusinessUsageHealthDto BusinessUsageHealthDto::fromJson(const boost::json::value& value, const QDateTime& now) {
    const Reader reader(value, "usage health");
    BusinessUsageHealthDto health;
    toolkit::json::readFields(reader, health);
    health.dailyKpis = _listKpi(reader, now);
    return health;
}

int BusinessUsageHealthDto::completedCount() const {
    const bool counted[kCountedAreas] = {hasPlanning,   hasRoles,        hasMultipleUsers,    hasProducts,
                                         hasCategories, hasCustomers,    hasOutlayCategories, hasOutlays,
                                         hasPurchases,  hasOnlineProduct};
    int done = 0;
    for (const bool flag : counted)
        done += flag ? 1 : 0;
    return done;
}

double BusinessUsageHealthDto::scorePercent() const {
    return completedCount() / double(kCountedAreas) * 100.0;
}

}  // namespace kavsar::usage_health
