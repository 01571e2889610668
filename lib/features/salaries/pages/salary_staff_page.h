#pragma once

// The business's employees for salary work: the assignment page opens the salary type
// editor of an employee, the payment page an advance or a salary payment.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <boost/json.hpp>

namespace kavsar::salaries {

// The shown name: first name, a blank, last name.
QString employeeName(const boost::json::value& employee);
// The id of the first of the employee's branches; empty when there is none.
QString firstBranchId(const boost::json::value& employee);

class SalaryStaffPage : public QWidget {
    Q_OBJECT

public:
    enum class Mode { assignment, payment };
    SalaryStaffPage(Mode mode, const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* row(const boost::json::object& employee);
    void pay(const boost::json::object& employee, bool advance);

    Mode m_mode;
    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    bool m_loading = false;
    quint64 m_generation = 0;
    boost::json::array m_staff;
    QStackedWidget* m_body;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    // The last load's failure, shown in place of the employees.
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::salaries
