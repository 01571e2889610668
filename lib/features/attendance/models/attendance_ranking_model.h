#pragma once

// The server's attendance ranking of a month: the employees late most and the most punctual.
// Read forgivingly: a count that arrives as 3.0 or "3" is 3, anything unreadable is 0, so a
// row of odd figures never hides the other rows.

#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::attendance {

struct AttendanceRankingDto {
    std::optional<QString> userId;
    QString firstName;
    QString lastName;
    std::optional<QString> username;
    std::optional<QString> photoId;
    qint64 workDays = 0;
    qint64 lateDays = 0;
    qint64 earlyLeaveDays = 0;
    qint64 totalLateMinutes = 0;
    qint64 totalEarlyLeaveMinutes = 0;
    qint64 totalExtraMinutes = 0;
    qint64 onTimeDays = 0;
    double onTimePercent = 0;

    static AttendanceRankingDto fromJson(const boost::json::value& value);
    bool operator==(const AttendanceRankingDto&) const = default;
};
// The fields read by their type; the names, which take only text, are read by hand.
BOOST_DESCRIBE_STRUCT(AttendanceRankingDto, (),
                      (userId, photoId, workDays, lateDays, earlyLeaveDays, totalLateMinutes, totalEarlyLeaveMinutes,
                       totalExtraMinutes, onTimeDays, onTimePercent))

struct AttendanceRankingResponseModel {
    QList<AttendanceRankingDto> mostLate;
    QList<AttendanceRankingDto> mostOnTime;

    static AttendanceRankingResponseModel fromJson(const boost::json::value& value);
    bool operator==(const AttendanceRankingResponseModel&) const = default;
};

enum class RankingTab { mostLate, mostOnTime };

}  // namespace kavsar::attendance
