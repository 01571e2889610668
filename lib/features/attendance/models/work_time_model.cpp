#include "features/attendance/models/work_time_model.h"

#include "core/records/json/object_records.h"
#include "features/attendance/models/attendance_fields.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::attendance {

namespace {

const boost::json::value* member(const boost::json::object& object, std::string_view key) {
    return object.if_contains(key);
}

}  // namespace

std::optional<qint64> toNullableInt(const boost::json::value* value) {
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return value->get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(static_cast<qint64>(value->get_uint64()));
    if (value->is_double()) {
        const double number = std::trunc(value->get_double());
        if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    const QString text = textOf(value).value_or(QString());
    bool ok = false;
    const qint64 parsed = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

qint64 toInt(const boost::json::value* value) {
    return toNullableInt(value).value_or(0);
}

std::optional<QString> textOf(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string())
        return toolkit::json::toQString(value->get_string());
    try {
        return toolkit::json::anyAsText(*value);
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
}

WorkTimeResponse WorkTimeResponse::fromJson(const boost::json::value& value) {
    WorkTimeResponse record;
    if (const boost::json::object* object = value.if_object())
        readAttendanceFields(*object, record);
    return record;
}

UserMonthAttendance UserMonthAttendance::fromJson(const boost::json::value& value) {
    UserMonthAttendance month;
    const boost::json::object* object = value.if_object();
    if (!object)
        return month;
    month.userId = textOf(member(*object, "userId"));
    readEmployeeNames(*object, month);
    month.photoId = textOf(member(*object, "photoId"));
    const boost::json::value* year = member(*object, "year");
    month.year = year && year->is_int64() ? year->get_int64() : 0;
    const boost::json::value* number = member(*object, "month");
    month.month = number && number->is_int64() ? number->get_int64() : 0;
    month.workTimes = recordsOfObjects(member(*object, "workTimes"), &WorkTimeResponse::fromJson);
    return month;
}

}  // namespace kavsar::attendance
