#pragma once

// The assistant's own dialogs for a customer's debt repayment and for a new expense. Each
// starts a fresh state container of the feature that owns the records and gives back what
// was saved, so that the chat can confirm it.

#include "core/records/customer/customer_repayment_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/repositories/lost_answer.h"
#include "features/customers/service/customer_services.h"
#include "features/expenses/common/outlay_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::customers {
class CustomerRepaymentBloc;
}

namespace kavsar::assistant {

// Pays off a customer's debt in one or more rows of an amount, a currency and a pay method.
// Saving books the rows one by one; a row the server took leaves the dialog at once, so a
// save again after a failure sends only the rows not yet booked, and a row whose answer was
// lost is booked once.
class CustomerRepaymentDialog : public AppDialog {
    Q_OBJECT

public:
    CustomerRepaymentDialog(customers::CustomerServices services, QString customerId, QWidget* parent = nullptr);
    ~CustomerRepaymentDialog() override;

    customers::CustomerRepaymentBloc& bloc() { return *m_bloc; }
    qsizetype rowCount() const { return m_rows.size(); }
    // The model of the last row booked, once every row was.
    const std::optional<CustomerRepaymentModel>& saved() const { return m_saved; }
    // Tests fix "now".
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    QCoro::Task<void> save();

private:
    struct Row {
        RepaymentRow row;
        QLineEdit* amount = nullptr;
        QCheckBox* dollar = nullptr;
        QComboBox* payMethod = nullptr;
        QWidget* block = nullptr;
    };

    QCoro::Task<void> readCustomer();
    void render();
    void addRow();
    void removeRow(int index);
    void renumber();

    customers::CustomerServices m_services;
    QString m_customerId;
    customers::CustomerRepaymentBloc* m_bloc;
    std::function<QDateTime()> m_clock;
    QList<Row> m_rows;
    QLabel* m_customer;
    QComboBox* m_branch;
    QVBoxLayout* m_rowsLayout;
    QPushButton* m_save;
    bool m_saving = false;
    std::optional<CustomerRepaymentModel> m_saved;
    // A row sent whose answer was lost and which the customer's payment events have not shown
    // yet: they are asked for it before anything is sent again, as for a like row from any form.
    WriteOnce m_repayments;
};

// The repayment dialog for `customerId` over `context`'s window: the last row booked when
// every row was, none when it was closed otherwise.
QCoro::Task<std::optional<CustomerRepaymentModel>> showCustomerRepaymentDialog(QWidget* context,
                                                                               customers::CustomerServices services,
                                                                               QString customerId);

// The expense editor for a new expense over `context`'s window: the expense as entered once
// it was saved, none when it was closed otherwise.
QCoro::Task<std::optional<OutlayUploadModel>> showEditOutlayDialogAi(QWidget* context,
                                                                     expenses::OutlayServices services);

}  // namespace kavsar::assistant
