#include "features/attendance/models/attendance_ranking_model.h"

#include "core/records/json/object_records.h"
#include "features/attendance/models/attendance_fields.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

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
    readAttendanceFields(*object, row);
    row.firstName = stringOf(*object, "firstName").value_or(QString());
    row.lastName = stringOf(*object, "lastName").value_or(QString());
    row.username = stringOf(*object, "username");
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
