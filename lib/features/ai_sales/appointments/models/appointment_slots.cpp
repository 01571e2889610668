#include "features/ai_sales/appointments/models/appointment_slots.h"

namespace kavsar::ai_sales {

namespace {

int minutesOfDay(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

QTime fromMinutes(int minutes) {
    return QTime(minutes / 60, minutes % 60);
}

}  // namespace

const QList<WeekdayOption>& weekdayOptions() {
    static const QList<WeekdayOption> options{
        {1, QStringLiteral("Dushanba")},  {2, QStringLiteral("Seshanba")}, {3, QStringLiteral("Chorshanba")},
        {4, QStringLiteral("Payshanba")}, {5, QStringLiteral("Juma")},     {6, QStringLiteral("Shanba")},
        {7, QStringLiteral("Yakshanba")},
    };
    return options;
}

QList<AppointmentSlot> generateSlots(const QTime& start, const QTime& end, int interval) {
    QList<AppointmentSlot> slots;
    if (interval <= 0)
        return slots;
    int from = minutesOfDay(start);
    const int to = minutesOfDay(end);
    if (from >= to)
        return slots;
    while (from + interval <= to) {
        slots.append({fromMinutes(from), fromMinutes(from + interval)});
        from += interval;
    }
    if (from < to)
        slots.append({fromMinutes(from), fromMinutes(to)});
    return slots;
}

QList<QDate> workingDates(int days, const QSet<int>& excludedWeekdays, const QDate& startDate) {
    QList<QDate> dates;
    for (int index = 0; index < days; ++index) {
        const QDate day = startDate.addDays(index);
        if (!excludedWeekdays.contains(day.dayOfWeek()))
            dates.append(day);
    }
    return dates;
}

int minutesBetween(const QTime& start, const QTime& end) {
    const int minutes = minutesOfDay(end) - minutesOfDay(start);
    return minutes > 0 ? minutes : 60;
}

QString intervalLabel(int minutes) {
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" daqiqa");
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + QStringLiteral(" soat");
    return QString::number(minutes / 60) + QStringLiteral(" soat ") + QString::number(minutes % 60) +
           QStringLiteral(" daqiqa");
}

}  // namespace kavsar::ai_sales
