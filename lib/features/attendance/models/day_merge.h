#pragma once

// The two ways the several records of one day become one, and what the attendance views
// derive from them: a day's state, its colours and the duration texts.
//
// The employee's calendar merges the raw JSON records it reads (`mergeDailyDetails`); the
// month card merges `WorkTimeResponse` records, sums worked minutes and knows open records
// (`mergeDayRecords`). They differ on purpose; the tests put them side by side.

#include "features/attendance/models/work_time_model.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::attendance {

// --- the calendar's records (JSON maps) ----------------------------------------------------

// A moment of a calendar record: none for missing, 0 or empty; an integer (or a text of one)
// is milliseconds since the epoch in local time; any other text is read as ISO 8601.
std::optional<QDateTime> parseDate(const boost::json::value* value);
// The moment in the calendar's ISO form: "2025-03-07T08:10:00.000", with "Z" for a UTC one.
QString isoText(const QDateTime& moment);
// Hours worked of a record: a number, or a text holding one; anything else is 0.
double totalHoursOf(const boost::json::value* value);
// The calendar date a record belongs to: the day of "date", else of "arrivalTime"; none
// when it has neither.
std::optional<QDate> recordDay(const boost::json::object& record);
// One merged map of the day's records (at least one).
boost::json::object mergeDailyDetails(const QDate& day, const QList<boost::json::object>& records);

enum class DayState { present, warning, absent };

// A merged calendar day: a warning for lateness, early leave or a note.
DayState calendarDayState(const boost::json::object& merged);

// A month of calendar records grouped and merged: every day of the month absent, the days still
// to come too, then the days with records in their state, each with its merged record.
struct CalendarMonth {
    QHash<QDate, DayState> states;
    QHash<QDate, boost::json::object> details;
};
CalendarMonth buildCalendarMonth(int year, int month, const boost::json::array& records);

// "HH:mm" of a moment; "--:--" when the value is no moment.
QString formatCalendarTime(const boost::json::value* value);

// --- the month card's records ---------------------------------------------------------------

// The local date a record belongs to: its `date`, else its arrival, else its leave; none
// when that is 0.
std::optional<QDate> normalizedRecordDay(const WorkTimeResponse& record);
// One merged record of the day's records (at least one).
WorkTimeResponse mergeDayRecords(const QDate& day, const QList<WorkTimeResponse>& records);
// A merged day of the card or the day detail: lateness, early leave or a note.
bool hasWarning(const WorkTimeResponse& record);

// The card's month: one merged record per day in the order the days first occur, and the
// totals over them.
struct MonthSummary {
    QList<QDate> days;
    QHash<QDate, WorkTimeResponse> merged;
    qint64 totalMinutes = 0;
    qint64 totalLate = 0;
    qint64 totalEarlyLeave = 0;
    qint64 totalExtra = 0;
    bool hasAnyWork() const { return totalMinutes > 0; }
    bool hasAnyWarning = false;
};
MonthSummary summarizeMonth(const QList<WorkTimeResponse>& workTimes);

// "HH:mm" of milliseconds since the epoch in local time; "--:--" for none or 0.
QString formatTime(std::optional<qint64> milliseconds);

// --- durations and colours ------------------------------------------------------------------

// The words of a duration, after the number: the calendar writes them joined ("1s 15d"), the
// day detail and the card after a space ("1 soat 15 daqiqa"); `zero` stands alone for 0.
struct DurationWords {
    QString day;
    QString hour;
    QString minute;
    QString zero;
    bool spaced = true;
    // Whether each 24 hours are written as a day; otherwise the hours go on ("200 soat").
    bool inDays = true;

    static DurationWords calendar();  // "kun", "s", "d", "0 d."
    static DurationWords detail();    // "kun", "soat", "daqiqa", "0 d."
};
QString formatLongDuration(qint64 minutes, const DurationWords& words);

// The ranking's minutes: "0 daqiqa" for 0 or less, "45 daqiqa", "2 soat", "2 soat 15 daqiqa".
QString formatRankingMinutes(qint64 minutes, const QString& hourWord = QStringLiteral("soat"),
                             const QString& minuteWord = QStringLiteral("daqiqa"));

struct DayColours {
    QColor fill;
    QColor text;
};
DayColours calendarColours(std::optional<DayState> state);
// The card's day: red without a record (a day still to come too), amber with a warning, green
// otherwise.
DayColours cardColours(const WorkTimeResponse* merged);

// The number of days of a month by the Gregorian calendar.
int daysInMonth(int year, int month);

}  // namespace kavsar::attendance
