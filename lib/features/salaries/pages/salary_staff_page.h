#pragma once

// The business's employees for salary work: the assignment page opens the salary type
// editor of an employee, the payment page an advance or a salary payment.

#include "features/salaries/pages/salary_list_shell.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <boost/json.hpp>

namespace kavsar {
class AppNumberFormatter;
}

namespace kavsar::salaries {

// The shown name: first name, a blank, last name.
QString employeeName(const boost::json::value& employee);
// The id of the first of the employee's branches; empty when there is none.
QString firstBranchId(const boost::json::value& employee);

class SalaryStaffPage : public SalaryListShell {
    Q_OBJECT

public:
    enum class Mode { assignment, payment };
    // `money`: the number format the payment dialog writes its sums in.
    SalaryStaffPage(Mode mode, const Tr& tr, const AppNumberFormatter& money, ApiClient& client, QString businessId,
                    QWidget* parent = nullptr);

    QCoro::Task<void> load() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render() override;
    QWidget* row(const boost::json::object& employee);
    void pay(const boost::json::object& employee, bool advance);

    Mode m_mode;
    const AppNumberFormatter& m_money;
    boost::json::array m_staff;
};

}  // namespace kavsar::salaries
