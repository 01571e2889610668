#pragma once

// The attendance of all employees of the business for one month: a card per employee, month
// navigation, a branch filter and a search, loaded ten employees a page as the list scrolls.
// Only the answer of the latest month, branch and search is shown: a change starts the list
// over and the answer of an earlier load is dropped.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/attendance/models/work_time_model.h"
#include "features/attendance/service/attendance_requests.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace kavsar::attendance {

class AttendancePage : public QWidget {
    Q_OBJECT

public:
    AttendancePage(
        QString businessId, ApiClient& client, const Tr& tr,
        std::function<QDate()> today = [] { return QDate::currentDate(); }, QWidget* parent = nullptr);
    ~AttendancePage() override;

    const QList<UserMonthAttendance>& rows() const { return m_rows; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    bool isLoading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    int nextPage() const { return m_page; }

    void onMonthChanged(int year, int month);
    void onBranchChanged(std::optional<QString> branchId);
    void onSearchChanged(const QString& text);
    // The next page, as a scroll to the end asks for it.
    void loadMore();

private:
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> loadAttendanceData(bool reset);
    void stepMonth(int step);
    void renderMonth();
    void renderBranches();
    void appendCards(const QList<UserMonthAttendance>& rows);
    void fillView();

    QString m_businessId;
    ApiClient& m_client;
    const Tr& m_tr;
    std::function<QDate()> m_today;
    std::unique_ptr<month::WorkTimeService> m_workTimeService;
    QList<UserMonthAttendance> m_rows;
    QList<BranchModel> m_branches;
    std::optional<QString> m_branchId;
    QString m_search;
    int m_year;
    int m_month;
    int m_page = 0;
    bool m_loading = false;
    bool m_hasMore = true;
    quint64 m_generation = 0;
    QLabel* m_monthLabel;
    QComboBox* m_branchBox;
    QLineEdit* m_searchField;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QWidget* m_progress;
    QTimer* m_searchTimer;
};

}  // namespace kavsar::attendance
