#pragma once

// The employees of one business as cards, each leading to everything HR does with one
// employee, and the way to a new employee.

#include "features/staff/models/staff_entry.h"
#include "features/staff/widgets/hr_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace kavsar::staff {

class StaffListWidget;

class StaffScreen : public QWidget {
    Q_OBJECT

public:
    StaffScreen(HrServices services, QString businessId, QWidget* parent = nullptr);

    const QList<StaffEntry>& entries() const { return m_entries; }
    bool loading() const { return m_loading; }
    StaffListWidget* listWidget() const { return m_list; }

    QCoro::Task<void> fetchStaff();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> deleteStaff(QString id);
    void confirmDelete(const QString& id);
    QCoro::Task<void> viewStaffDetails(StaffEntry entry);
    void navigateToAddStaff();
    void editStaff(const StaffEntry& entry);
    void warn(const StaffEntry& entry);
    void removeWarning(const StaffEntry& entry);
    // Gives a warning with `reason`, or takes it back without one; answers the failure's text,
    // or none when the server took the change.
    static QCoro::Task<std::optional<QString>> changeWarning(QPointer<StaffScreen> page, QString id,
                                                             std::optional<QString> reason);
    // Takes a warning back; a failure is shown as a notice.
    static QCoro::Task<void> takeWarningBack(QPointer<StaffScreen> page, QString id);
    void dismiss(const StaffEntry& entry);
    void taskChat(const StaffEntry& entry);
    void pay(QWidget* context, const StaffEntry& entry, bool advance);
    void showBranchSelectionDialog(const QString& employeeId, const boost::json::array& branches, bool advance);
    void openSalaryDialog(const QString& employeeId, const QString& branchId, bool advance);
    void openOtherPage(const QString& pageName, const PageArguments& arguments, const QString& title);
    void setLoading(bool loading);
    void strip(const QString& message);

    HrServices m_services;
    QString m_businessId;
    QList<StaffEntry> m_entries;
    bool m_loading = false;
    quint64 m_generation = 0;
    QLabel* m_title = nullptr;
    QStackedWidget* m_body;
    // The last load's failure, shown in place of the employees.
    QWidget* m_failure = nullptr;
    StaffListWidget* m_list;
};

}  // namespace kavsar::staff
