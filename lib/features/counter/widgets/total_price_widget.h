#pragma once

#include "features/counter/widgets/counter_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

namespace kavsar::counter {

// The totals under the cart: item count, the sale discount and the sum to pay. The sum to
// pay is the controller's amount due (the customer's group percent and the sale discount
// applied), the very amount a payment is taken for.
class TotalPriceWidget : public QWidget {
    Q_OBJECT

public:
    TotalPriceWidget(CounterContext& context, QWidget* parent = nullptr);

    // In the chosen number format: "$" and 2 decimals in a dollar sale, else so'm with the
    // format's own decimals.
    static QString amountText(const AppNumberFormatter& formatter, double amount, bool dollarSale);

private:
    void render();

    CounterContext& m_context;
    QLabel* m_count;
    QLabel* m_beforeDiscount;
    QWidget* m_discountRow;
    QLabel* m_discountLabel;
    QLabel* m_discountAmount;
    QLabel* m_priceTypeTag;
    QLabel* m_payableCaption;
    QLabel* m_payable;
};

}  // namespace kavsar::counter
