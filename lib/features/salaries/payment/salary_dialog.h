#pragma once

// The advance or salary payment against an employee's latest salary record at a branch.

#include "features/salaries/service/salary_service.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kavsar {
class Tr;
}

namespace kavsar::salaries {

class SalaryPaymentDialog : public AppDialog {
    Q_OBJECT

public:
    SalaryPaymentDialog(const Tr& tr, ApiClient& client, QString salaryId, QList<PaymentMethod> methods,
                        bool advance, QWidget* parent = nullptr);

Q_SIGNALS:
    // The server's verdict on the payment sent; the dialog has closed by then.
    void paid(bool accepted);

private:
    QCoro::Task<void> confirm();

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_salaryId;
    bool m_advance;
    QLineEdit* m_amount;
    QLineEdit* m_description;
    QComboBox* m_method;
    QCheckBox* m_balance;
    QPushButton* m_confirm;
};

// Looks up the salary record, then opens the payment dialog over `context`'s window; a red
// notice instead when the employee has no salary record at the branch. Completes when the
// dialog is open (or refused).
QCoro::Task<void> showSalaryDialog(QWidget* context, const Tr& tr, QString employeeId, QString branchId, bool advance,
                                   ApiClient& client);

}  // namespace kavsar::salaries
