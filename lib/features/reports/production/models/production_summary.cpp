#include "features/reports/production/models/production_summary.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <QDateTime>

#include <ctime>
#include <limits>
#include <type_traits>

namespace kavsar::reports {

namespace json = toolkit::json;

namespace {

const QString kRunTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

const boost::json::object& objectOf(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw json::JsonTypeError({}, "object", json::kindName(value));
    return *object;
}

const boost::json::value& required(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        throw json::JsonTypeError(std::string(key), "value", "missing");
    if (value->is_null())
        throw json::JsonTypeError(std::string(key), "value", "null");
    return *value;
}

template <typename T>
struct ListOf : std::false_type {};
template <typename T>
struct ListOf<QList<T>> : std::true_type {
    using type = T;
};

// Every listed field of `record` from its own key, which must be there and not null, in the
// listed order, so the first key that fails names the failure.
template <typename T>
void readRequiredFields(const boost::json::object& object, T& record) {
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        using Field = std::remove_cvref_t<decltype(record.*member.pointer)>;
        const std::string_view key = member.name;
        if constexpr (ListOf<Field>::value)
            record.*member.pointer = json::readList<typename ListOf<Field>::type>(required(object, key), key);
        else
            record.*member.pointer = json::readValue<Field>(required(object, key), key);
    });
}

template <typename T>
T requiredRecord(const boost::json::value& value) {
    T record;
    readRequiredFields(objectOf(value), record);
    return record;
}

// Epoch milliseconds as local time. The C library's conversion keeps the zone's rules loaded
// between calls, where QDateTime looks them up again for each value; a report of a year of
// runs converts hundreds of times. Out of its range, QDateTime does it.
QString localRunTime(qint64 milliseconds) {
    const std::time_t seconds = std::time_t(milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
    std::tm parts{};
#ifdef Q_OS_WIN
    const bool converted = localtime_s(&parts, &seconds) == 0;
#else
    const bool converted = localtime_r(&seconds, &parts) != nullptr;
#endif
    if (!converted || parts.tm_year + 1900 < 0 || parts.tm_year + 1900 > 9999)
        return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(kRunTimeFormat);
    // Written digit by digit: formatted printing was a tenth of reading a report.
    char16_t text[19];
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, parts.tm_year + 1900, 4);
    text[4] = u'-';
    put(5, parts.tm_mon + 1, 2);
    text[7] = u'-';
    put(8, parts.tm_mday, 2);
    text[10] = u' ';
    put(11, parts.tm_hour, 2);
    text[13] = u':';
    put(14, parts.tm_min, 2);
    text[16] = u':';
    put(17, parts.tm_sec, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString runTime(const boost::json::object& object) {
    const boost::json::value& value = required(object, "createdAt");
    if (value.is_int64())
        return localRunTime(value.get_int64());
    if (value.is_uint64() && value.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return localRunTime(qint64(value.get_uint64()));
    return json::anyAsText(value, "createdAt");
}

}  // namespace

PageableDto PageableDto::fromJson(const boost::json::value& value) {
    return requiredRecord<PageableDto>(value);
}

boost::json::object PageableDto::toJson() const {
    return json::writeDescribed(*this);
}

ProductionDetailDto ProductionDetailDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    ProductionDetailDto run;
    readRequiredFields(object, run);
    run.createdAt = runTime(object);
    return run;
}

boost::json::object ProductionDetailDto::toJson() const {
    boost::json::object object = json::writeDescribed(*this);
    const QDateTime at = QDateTime::fromString(createdAt, kRunTimeFormat);
    if (at.isValid())
        json::put(object, "createdAt", at.toMSecsSinceEpoch());
    else
        json::put(object, "createdAt", createdAt);
    return object;
}

MaterialUsageDto MaterialUsageDto::fromJson(const boost::json::value& value) {
    return requiredRecord<MaterialUsageDto>(value);
}

boost::json::object MaterialUsageDto::toJson() const {
    return json::writeDescribed(*this);
}

CostUsageDto CostUsageDto::fromJson(const boost::json::value& value) {
    return requiredRecord<CostUsageDto>(value);
}

boost::json::object CostUsageDto::toJson() const {
    return json::writeDescribed(*this);
}

ProductionSummaryDto ProductionSummaryDto::fromJson(const boost::json::value& value) {
    return requiredRecord<ProductionSummaryDto>(value);
}

boost::json::object ProductionSummaryDto::toJson() const {
    return json::writeDescribed(*this);
}

ProductionSummaryResponseDto ProductionSummaryResponseDto::fromJson(const boost::json::value& value) {
    return requiredRecord<ProductionSummaryResponseDto>(value);
}

boost::json::object ProductionSummaryResponseDto::toJson() const {
    return json::writeDescribed(*this);
}

}  // namespace kavsar::reports
