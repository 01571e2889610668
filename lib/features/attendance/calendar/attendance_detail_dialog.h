#pragma once

// The detail of one attendance day: `AttendanceDetailDialog` over a merged month-card record,
// and the employee calendar's own detail over its merged JSON record.

#include "core/page_fwd.h"
#include "features/attendance/models/work_time_model.h"
#include "kit/widgets/app_dialog.h"

#include <QDate>

#include <boost/json/object.hpp>

namespace kavsar::attendance {

class AttendanceDetailDialog : public AppDialog {
    Q_OBJECT

public:
    AttendanceDetailDialog(const QDate& date, WorkTimeResponse record, const Tr& tr, QWidget* parent = nullptr);

    const WorkTimeResponse& record() const { return m_record; }

private:
    void build(const QDate& date);

    WorkTimeResponse m_record;
    const Tr& m_tr;
};

class CalendarDayDialog : public AppDialog {
    Q_OBJECT

public:
    CalendarDayDialog(boost::json::object details, const Tr& tr, QWidget* parent = nullptr);

private:
    void build();

    boost::json::object m_details;
    const Tr& m_tr;
};

// Shows the dialog without blocking; it deletes itself when closed.
void showDialog(AppDialog* dialog);

}  // namespace kavsar::attendance
