#pragma once

// What the attendance views share of the interface language: the locale of dates and the
// words of durations.

#include "features/attendance/models/day_merge.h"

#include <QString>

namespace kavsar {
class Tr;
}

namespace kavsar::attendance {

// A month as a heading: its name in the nominative ("Декабрь 2026", not "декабря 2026").
QString monthHeading(const QString& language, int year, int month);
// The words of the calendar's joined form ("1s 15d") or the spaced one ("1 soat 15 daqiqa").
DurationWords durationWords(const Tr& tr, bool spaced);
// The weekday abbreviations, Monday first: the calendar's ("Du", ..., "Sha", "Ya"), the
// card's strip ("Du", ..., "Sh", "Ya") and the card's grid initials ("D", "S", "Ch", ...).
QStringList calendarWeekdays(const Tr& tr);
QStringList cardWeekdays(const Tr& tr);
QStringList cardInitials(const Tr& tr);

}  // namespace kavsar::attendance
