#pragma once

#include "core/repositories/lost_answer.h"
#include "features/customers/repayment/customer_repayment_bloc.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::customers {

// Pays off a customer's debt, or adds an old debt to it, in one or more rows of an amount,
// a currency, a sign and a pay method; saving books every row as one repayment. A row the
// server took is taken out of the dialog at once, so saving again after a failure sends
// only the rows not yet booked.
class CustomerRepaymentDialog : public AppDialog {
    Q_OBJECT

public:
    CustomerRepaymentDialog(CustomerServices services, QString customerId, QWidget* parent = nullptr);
    ~CustomerRepaymentDialog() override;

    CustomerRepaymentBloc& bloc() { return *m_bloc; }
    qsizetype rowCount() const { return m_rows.size(); }
    // Tests fix "now".
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    struct Row {
        RepaymentRow row;
        QLineEdit* amount = nullptr;
        QPushButton* sign = nullptr;
        QPushButton* currency = nullptr;
        QComboBox* payMethod = nullptr;
        QWidget* block = nullptr;
    };

    void render();
    void renderRow(int index);
    void addRow();
    void rebuildRows();
    void onToggleDollar(int index, bool isDollar);
    void syncAmountFromController(int index);
    QCoro::Task<void> save();

    CustomerServices m_services;
    CustomerRepaymentBloc* m_bloc;
    std::function<QDateTime()> m_clock;
    QList<Row> m_rows;
    QComboBox* m_branch;
    QVBoxLayout* m_rowsLayout;
    QPushButton* m_save;
    bool m_saving = false;
    // A row sent whose answer was lost and which the customer's payment events have not shown
    // yet: they are asked for it before anything is sent again, as for a like row from any form.
    WriteOnce m_repayments;
};

// Opens the dialog; true when every row was booked, false when it was closed otherwise.
// With an invoice the description names the edited sale.
QCoro::Task<bool> showCustomerRepaymentDialog(QWidget* context, CustomerServices services, QString customerId,
                                              QString invoice = QString());

}  // namespace kavsar::customers
