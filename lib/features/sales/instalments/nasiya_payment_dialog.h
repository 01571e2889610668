#pragma once

// The payment of one instalment split over one or more pay methods.

#include "core/page_fwd.h"
#include "core/records/payment/payment_status_model.h"
#include "features/sales/instalments/nasiya_sale.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include "kit/widgets/app_dialog.h"

namespace kavsar::sales {

struct NasiyaPaymentPart {
    PayMethodModel method;
    double amount = 0.0;
};

class NasiyaPaymentDialog : public AppDialog {
    Q_OBJECT

public:
    // `methods` is never empty.
    NasiyaPaymentDialog(const NasiyaSale& sale, const NasiyaInstallment& installment, QList<PayMethodModel> methods,
                        const Tr& tr, const AppNumberFormatter& money, QWidget* parent = nullptr);

    // What the dialog was accepted with, one part a row in row order.
    const QList<NasiyaPaymentPart>& parts() const { return m_parts; }
    int rowCount() const { return int(m_rows.size()); }
    double total() const;

    void addRow();
    void removeRow(int index);
    void submit();

private:
    struct Row {
        QWidget* card = nullptr;
        QComboBox* method = nullptr;
        QLineEdit* amount = nullptr;
        QPushButton* remove = nullptr;
    };

    void appendRow(const PayMethodModel& method, double amount);
    void setError(const QString& text);
    void updateTotals();

    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    QList<PayMethodModel> m_methods;
    double m_remainingDebt = 0.0;
    QList<Row> m_rows;
    QList<NasiyaPaymentPart> m_parts;
    QVBoxLayout* m_rowColumn = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_after = nullptr;
    QLabel* m_error = nullptr;
};

}  // namespace kavsar::sales
