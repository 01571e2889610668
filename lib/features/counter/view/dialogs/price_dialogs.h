#pragma once

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/widgets/counter_dialogs.h"

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::counter {

// A number as the rule messages write it: shortest form, ".0" on whole values (15000.0).
QString plainDecimal(double value);

// Sets a new unit price for one cart line and, optionally, the quantity a given sum buys at
// it; refuses a price the branch's discount rules or the below-purchase-price rule forbid.
class ChangePriceDialog : public AppDialog {
    Q_OBJECT

public:
    ChangePriceDialog(TradeWindowBloc& bloc, const NumberFormatStore& formats, Tr& tr, int lineIndex,
                      QWidget* parent = nullptr);

    QLineEdit* priceBox() const { return m_price; }
    QLineEdit* sumBox() const { return m_sum; }
    // The rule the typed price breaks; empty when none.
    QString errorText() const { return m_error; }
    double calculatedQuantity() const { return m_quantity; }

private:
    void onPriceChanged();
    void onSumChanged();
    void recalculate();
    void checkPrice();
    void confirm();
    void showState();
    std::optional<double> read(const QLineEdit* box) const;

    TradeWindowBloc& m_bloc;
    const NumberFormatStore& m_formats;
    Tr& m_tr;
    int m_lineIndex;
    ProductTraderDto m_line;
    bool m_dollar;
    QLineEdit* m_price;
    QLineEdit* m_sum;
    QLabel* m_errorLabel;
    QLabel* m_inputError;
    QLabel* m_quantityLabel;
    QPushButton* m_confirm;
    QString m_error;
    double m_quantity = -1.0;
};

// A discount of the whole sale, as a percent or as a sum. It refuses, with a message, a
// percent beyond `limitPercent` (the branch's rule, 100 without one) and a sum beyond that
// share of the total.
class DiscountDialog : public AppDialog {
    Q_OBJECT

public:
    DiscountDialog(double totalSum, double discountPercent, double limitPercent, Tr& tr, QWidget* parent = nullptr);

    // Set when the dialog was confirmed.
    std::optional<DiscountResult> result() const { return m_result; }
    QLineEdit* valueBox() const { return m_value; }

private:
    void setPercentMode(bool percent);
    void confirm();

    // Why `value` in the current mode cannot be the discount; empty when it can.
    QString refusal(double value) const;

    Tr& m_tr;
    double m_totalSum;
    double m_limitPercent;
    bool m_percent = true;
    QPushButton* m_percentButton;
    QPushButton* m_sumButton;
    QLabel* m_label;
    QLabel* m_suffix;
    QLabel* m_totalLine;
    QLabel* m_inputError;
    QLineEdit* m_value;
    std::optional<DiscountResult> m_result;
};

}  // namespace kavsar::counter
