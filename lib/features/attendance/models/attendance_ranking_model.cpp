#include "features/attendance/models/attendance_ranking_model.h"

#include "core/records/json/object_records.h"
#include "features/attendance/models/attendance_fields.h"

#include <boost/json.hpp>

namespace kavsar::attendance {

namespace {

QList<AttendanceRankingDto> rows(const boost::json::object& object, std::string_view key) {
    return recordsOfObjects(object.if_contains(key), &AttendanceRankingDto::fromJson);
}

}  // namespace

AttendanceRankingDto AttendanceRankingDto::fromJson(const boost::json::value& value) {
    AttendanceRankingDto row;
    if (const boost::json::object* object = value.if_object()) {
        readAttendanceFields(*object, row);
        readEmployeeNames(*object, row);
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
