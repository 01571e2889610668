#pragma once

// One employee's attendance of the current month on the staff details page: the month read
// from the server, each day's records merged into one, every day coloured by its state, as a
// strip of day tiles in wide space or a month calendar in narrow space; a day with records
// opens its detail.

#include "core/page_fwd.h"
#include "features/attendance/models/day_merge.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QCalendarWidget;

namespace kavsar::attendance {

class DayStrip;
class WidthSwitch;

class AttendanceCalendar : public QWidget {
    Q_OBJECT

public:
    AttendanceCalendar(
        ApiClient& client, const Tr& tr, QString employeeId,
        std::function<QDate()> today = [] { return QDate::currentDate(); }, QWidget* parent = nullptr);

    // Loads one month (1 to 12) and rebuilds the day states and details; a failed load
    // changes nothing.
    QCoro::Task<void> fetchAttendanceData(int year, int month);

    const QHash<QDate, DayState>& states() const { return m_month.states; }
    const QHash<QDate, boost::json::object>& details() const { return m_month.details; }
    QDate selectedDay() const { return m_selectedDay; }
    QDate focusedDay() const { return m_focusedDay; }
    bool loaded() const { return m_loaded; }
    DayStrip* strip() const { return m_strip; }
    QCalendarWidget* calendar() const { return m_calendar; }
    bool showsStrip() const;

Q_SIGNALS:
    void monthLoaded();

private:
    void onDaySelected(const QDate& selected, const QDate& focused);
    void render();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_employeeId;
    std::function<QDate()> m_today;
    QDate m_focusedDay;
    QDate m_selectedDay;
    CalendarMonth m_month;
    bool m_loaded = false;
    DayStrip* m_strip;
    QScrollArea* m_stripScroll;
    QCalendarWidget* m_calendar;
    WidthSwitch* m_switch;
};

}  // namespace kavsar::attendance
