#include "features/attendance/models/attendance_ranking_model.h"

#include "core/records/json/object_records.h"
#include "features/attendance/models/work_time_model.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::attendance {

namespace {

QList<AttendanceRankingDto> rows(const boost::json::object& object, std::string_view key) {
    return recordsOfObjects(object.if_contains(key), &AttendanceRankingDto::fromJson);
}

std::optional<QString> stringOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return toolkit::json::toQString(value->get_string());
}

}  // namespace

AttendanceRankingDto AttendanceRankingDto::fromJson(const boost::json::value& value) {
    AttendanceRankingDto row;
    const boost::json::object* object = value.if_object();
    if (!object)
        return row;
    row.userId = textOf(object->if_contains("userId"));
    row.firstName = stringOf(*object, "firstName").value_or(QString());
    row.lastName = stringOf(*object, "lastName").value_or(QString());
    row.username = stringOf(*object, "username");
    row.photoId = textOf(object->if_contains("photoId"));
    row.workDays = toInt(object->if_contains("workDays"));
    row.lateDays = toInt(object->if_contains("lateDays"));
    row.earlyLeaveDays = toInt(object->if_contains("earlyLeaveDays"));
    row.totalLateMinutes = toInt(object->if_contains("totalLateMinutes"));
    row.totalEarlyLeaveMinutes = toInt(object->if_contains("totalEarlyLeaveMinutes"));
    row.totalExtraMinutes = toInt(object->if_contains("totalExtraMinutes"));
    row.onTimeDays = toInt(object->if_contains("onTimeDays"));
    if (const boost::json::value* percent = object->if_contains("onTimePercent"); percent && percent->is_number()) {
        const double number = percent->to_number<double>();
        row.onTimePercent = std::isfinite(number) ? number : 0;
    }
    return row;
}

AttendanceRankingResponseModel AttendanceRankingResponseModel::fromJson(const boost::json::value& value) {
    AttendanceRankingResponseModel model;
    if (const boost::json::object* object = value.if_object()) {
        model.mostLate = rows(*object, "mostLate");
        model.mostOnTime = rows(*object, "mostOnTime");
    }
    return model;
}

}  // namespace kavsar::attendance
