#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>

namespace kavsar::ai_sales {

// One generated slot of a working day.
struct AppointmentSlot {
    QTime start;
    QTime end;

    bool operator==(const AppointmentSlot&) const = default;
};

// One weekday chip of the schedule form: 1 Monday to 7 Sunday.
struct WeekdayOption {
    int weekday;
    QString label;
};
const QList<WeekdayOption>& weekdayOptions();

// Slots of `interval` minutes from `start`, the last one shorter when the time does not
// divide evenly; none for an interval of 0 or less or an end not after the start.
QList<AppointmentSlot> generateSlots(const QTime& start, const QTime& end, int interval);
// The `days` calendar days from `startDate` that are not excluded, in order. Stepped by
// calendar days, never by 24 hours, so a change of the clocks cannot repeat or skip a day.
QList<QDate> workingDates(int days, const QSet<int>& excludedWeekdays, const QDate& startDate);
// The end minus the start in minutes when positive, else 60.
int minutesBetween(const QTime& start, const QTime& end);
// "15 daqiqa", "1 soat", "1 soat 30 daqiqa".
QString intervalLabel(int minutes);

}  // namespace kavsar::ai_sales
