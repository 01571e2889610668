#pragma once

// Books one payment against the business's debt to a supplier: an amount with a sign, a
// description, the paying branch, the pay method and the currency arrangement (with the
// rate when one currency pays a debt in the other). The state container belongs to the
// opener, which keeps one for as long as its page lives.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/lost_answer.h"
#include "features/suppliers/models/supplier_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include "kit/widgets/app_dialog.h"

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class AppNumberFormatter;
class BranchDesks;
}  // namespace kavsar

namespace kavsar::suppliers {

class SupplierRepaymentBloc;
class SupplierRepository;
struct RepaymentInput;

class SupplierRepaymentDialog : public AppDialog {
    Q_OBJECT

public:
    SupplierRepaymentDialog(Tr& tr, const AppNumberFormatter& money, SupplierRepaymentBloc& bloc, SupplierRepository& repository, QString supplierId,
                            QList<BranchModel> branches, QWidget* parent = nullptr);

    // Tests fix "now".
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    void render();
    void updateAddButton();
    // Warns, without stopping the repayment, when it takes more out of the branch's desk than
    // the desk holds.
    void updateDeskWarning();
    QCoro::Task<void> submit();

    Tr& m_tr;
    const AppNumberFormatter& m_money;
    SupplierRepaymentBloc& m_bloc;
    SupplierRepository& m_repository;
    QString m_supplierId;
    QList<BranchModel> m_branches;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    std::optional<QString> m_writtenRate;
    bool m_minus = false;
    bool m_sending = false;
    // A repayment sent whose answer was lost and which the supplier's history has not shown
    // yet: the history is asked for it before a like repayment is sent from any form.
    WriteOnce m_repayments;
    QPushButton* m_minusButton;
    QLineEdit* m_amount;
    QLineEdit* m_description;
    QComboBox* m_branch;
    QCheckBox* m_dollar;
    QCheckBox* m_dollarDebtInSom;
    QCheckBox* m_somDebtInDollars;
    QWidget* m_rateRow;
    QLineEdit* m_rate;
    QComboBox* m_payMethod;
    QLabel* m_error;
    BranchDesks* m_desks;
    QLabel* m_deskWarning;
    QPushButton* m_add;
};

// Opens the dialog for `supplier`; true after the server accepted the repayment. A user
// without branches gets the notice "branch_not_found" and no dialog.
// `money`: the number format the cash desks' warning writes its sums in.
QCoro::Task<bool> showRepaymentDialog(SupplierRepaymentBloc& bloc, QWidget* context, Tr& tr, const AppNumberFormatter& money,
                                      const SupplierModel& supplier, SupplierRepository& repository);

}  // namespace kavsar::suppliers
