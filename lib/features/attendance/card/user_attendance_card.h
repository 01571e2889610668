#pragma once

// One employee's month on the monthly staff attendance page: name, month, a badge that sums
// the month up, four totals, and the days as a strip (wide) or a grid (narrow). A day with
// records opens its detail.

#include "core/page_fwd.h"
#include "features/attendance/models/day_merge.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

namespace kavsar::attendance {

class DayGrid;
class DayStrip;
class WidthSwitch;

class UserAttendanceCard : public QFrame {
    Q_OBJECT

public:
    UserAttendanceCard(UserMonthAttendance attendance, int year, int month, const Tr& tr,
                       QWidget* parent = nullptr);

    const MonthSummary& summary() const { return m_summary; }
    // The merged record of a date, or none.
    const WorkTimeResponse* findAttendanceForDay(const QDate& date) const;
    QString badgeText() const;
    DayStrip* strip() const { return m_strip; }
    DayGrid* grid() const { return m_grid; }
    bool showsStrip() const;

private:
    void build();
    void render();
    void openDay(const QDate& date);

    UserMonthAttendance m_attendance;
    int m_year;
    int m_month;
    const Tr& m_tr;
    MonthSummary m_summary;
    DayStrip* m_strip = nullptr;
    DayGrid* m_grid = nullptr;
    WidthSwitch* m_switch = nullptr;
    QLabel* m_badge = nullptr;
    QList<std::pair<QLabel*, qint64>> m_totals;
};

}  // namespace kavsar::attendance
