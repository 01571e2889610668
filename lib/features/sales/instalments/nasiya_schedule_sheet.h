#pragma once

// The payment schedule of one instalment sale, each unpaid instalment with its payment.

#include "core/page_fwd.h"
#include "features/sales/instalments/nasiya_sale.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

#include <functional>

class QVBoxLayout;

namespace kavsar::sales {

// How a payment of an instalment ended: `saved` when every part was booked; `booked` is
// what the server accepted either way.
struct NasiyaPayOutcome {
    bool saved = false;
    double booked = 0.0;
};

using NasiyaPayHandler = std::function<QCoro::Task<NasiyaPayOutcome>(NasiyaSale, NasiyaInstallment)>;

class NasiyaScheduleSheet : public AppDialog {
    Q_OBJECT

public:
    NasiyaScheduleSheet(NasiyaSale sale, QDate today, const Tr& tr, const AppNumberFormatter& money,
                        NasiyaPayHandler pay, QWidget* parent = nullptr);

    // Whether part of a payment was booked while the sheet was open, so the page's figures are old.
    bool bookedSomething() const { return m_bookedSomething; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QCoro::Task<void> pay(NasiyaInstallment installment);

    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    NasiyaSale m_sale;
    QDate m_today;
    NasiyaPayHandler m_pay;
    bool m_paying = false;
    bool m_bookedSomething = false;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
};

}  // namespace kavsar::sales
