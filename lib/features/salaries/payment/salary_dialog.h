#pragma once

// The advance or salary payment against an employee's latest salary record at a branch.

#include "core/repositories/lost_answer.h"
#include "features/salaries/service/salary_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <functional>

namespace kavsar {
class AppNumberFormatter;
class BranchDesks;
class Tr;
}  // namespace kavsar

namespace kavsar::salaries {

class SalaryPaymentDialog : public AppDialog {
    Q_OBJECT

public:
    // `employeeId` is the employee whose salary record `salaryId` is: their salary periods tell
    // whether a payment whose answer was lost was taken. A payment taken from the balance leaves
    // a cash desk of `branchId`.
    SalaryPaymentDialog(const Tr& tr, const AppNumberFormatter& money, ApiClient& client, QString employeeId, QString salaryId, QString branchId,
                        QList<PaymentMethod> methods, bool advance, QWidget* parent = nullptr);

Q_SIGNALS:
    // The server took the payment; the dialog has closed by then. On a failure, or while it is
    // not known whether the server took it, the dialog stays with what was typed.
    void paid(bool accepted);

private:
    QCoro::Task<void> confirm();
    // Says, before the payment is made, that the chosen desk holds less than it pays out.
    void updateDeskWarning();

    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    ApiClient& m_client;
    QString m_employeeId;
    QString m_salaryId;
    bool m_advance;
    // A payment carries nothing that tells a resend from a new one.
    WriteOnce m_payments;
    QLineEdit* m_amount;
    QLineEdit* m_description;
    QComboBox* m_method;
    QCheckBox* m_balance;
    BranchDesks* m_desks;
    QLabel* m_deskWarning;
    QPushButton* m_confirm;
};

// Looks up the salary record, then opens the payment dialog over `context`'s window; a red
// notice instead when the employee has no salary record at the branch. Completes when the
// dialog is open (or refused); `afterPaid` runs once the server took the payment.
QCoro::Task<void> showSalaryDialog(QWidget* context, const Tr& tr, const AppNumberFormatter& money, QString employeeId,
                                   QString branchId, bool advance, ApiClient& client,
                                   std::function<void()> afterPaid = {});

}  // namespace kavsar::salaries
