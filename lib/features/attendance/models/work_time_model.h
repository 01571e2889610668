#pragma once

// The attendance records the server sends: one check-in to check-out record of a day
// (`WorkTimeResponse`) and one employee's month of them (`UserMonthAttendance`).
//
// The readers are forgiving: a value of an unexpected kind reads as the field's default, so
// one odd record never takes the whole month of the staff off the screen.

#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::attendance {

struct WorkTimeResponse {
    QString id;
    std::optional<qint64> arrivalTime;  // milliseconds since the epoch
    std::optional<qint64> leaveTime;
    qint64 minute = 0;    // minutes worked
    bool active = false;  // arrived, not yet left
    qint64 lateMinutes = 0;
    qint64 extraMinutes = 0;
    qint64 earlyLeaveMinutes = 0;
    qint64 date = 0;  // milliseconds since the epoch of the record's day
    std::optional<QString> description;

    static WorkTimeResponse fromJson(const boost::json::value& value);
    bool operator==(const WorkTimeResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(WorkTimeResponse, (),
                      (id, arrivalTime, leaveTime, minute, active, lateMinutes, extraMinutes, earlyLeaveMinutes, date,
                       description))

struct UserMonthAttendance {
    std::optional<QString> userId;
    QString firstName;
    QString lastName;
    std::optional<QString> username;
    std::optional<QString> photoId;
    qint64 year = 0;
    qint64 month = 0;
    QList<WorkTimeResponse> workTimes;

    static UserMonthAttendance fromJson(const boost::json::value& value);
    bool operator==(const UserMonthAttendance&) const = default;
};

// A whole number from a JSON value as the server's other clients read one: an integer as it
// is, any other number truncated, anything else read from its text; none when that fails.
std::optional<qint64> toNullableInt(const boost::json::value* value);
// The same with 0 in place of none.
qint64 toInt(const boost::json::value* value);
// A JSON value as text: a string as it is, null or missing as none, anything else in its
// JSON form.
std::optional<QString> textOf(const boost::json::value* value);

}  // namespace kavsar::attendance
