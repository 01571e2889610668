#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

class WorkflowField;

// What the payment dialog closes with: an amount above 0 (rounded to the minor unit) and the
// chosen pay method's id.
struct WorkflowPaymentInput {
    double amount = 0.0;
    QString payMethodId;
    bool operator==(const WorkflowPaymentInput&) const = default;
};

// A pay method as offered: its id and its name.
struct WorkflowPayMethod {
    QString id;
    QString type;
};

// The advance of a status change: the amount (at most `remaining`) and the pay method. Named
// "workflowPaymentDialog"; its field "workflowPaymentAmount", its drop-down
// "workflowPaymentMethod".
class WorkflowPaymentDialog : public AppDialog {
    Q_OBJECT

public:
    WorkflowPaymentDialog(Tr& tr, const AppNumberFormatter& money, double remaining, QList<WorkflowPayMethod> payMethods,
                          QWidget* parent = nullptr);

    // Set once the dialog was saved.
    const std::optional<WorkflowPaymentInput>& payment() const { return m_payment; }

private:
    void save();

    Tr& m_tr;
    double m_remaining;
    QList<WorkflowPayMethod> m_payMethods;
    QLineEdit* m_amount;
    WorkflowField* m_amountField;
    QComboBox* m_method;
    QString m_shownText;
    int m_shownCursor = 0;
    std::optional<WorkflowPaymentInput> m_payment;
};

// Reads the business's pay methods and asks for the advance. None when the user cancels, when
// the business has no pay method, or when `context` is gone or hidden before the dialog would
// open. A failing or refused pay-method request ends the call with its failure.
// `money` writes the sums and must outlive the call.
QCoro::Task<std::optional<WorkflowPaymentInput>> showWorkflowPaymentDialog(QWidget* context, ApiClient& client, Tr& tr,
                                                                           const AppNumberFormatter& money,
                                                                           double remaining);

}  // namespace kavsar::orders
