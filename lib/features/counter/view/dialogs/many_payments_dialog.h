#pragma once

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/service/typed_amount.h"

#include <QList>
#include <QString>
#include "kit/widgets/app_dialog.h"

namespace kavsar::counter {

// One payment row: an amount typed in som or dollars and the pay method it is paid by. The
// controller holds the amount in the sale's currency; the row shows it in its own.
class ManyPaymentRow : public QWidget {
    Q_OBJECT

public:
    ManyPaymentRow(TradeWindowBloc& bloc, const NumberFormatStore& formats, Tr& tr, int index,
                   const QString& payMethodId, bool isDollar, bool saleIsDollar, QWidget* parent = nullptr);

    const QString& payMethodId() const { return m_payMethodId; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    bool isDollar() const { return m_isDollar; }
    // Its remove button was pressed: the row is gone even where another row has the same
    // pay method.
    bool isRemoved() const { return m_removed; }
    // Why the amount box's text is no payment (no number, beyond a till); empty when it is one.
    QString amountProblem() const;
    // Follows a new state: the pay-method list, and, when `mayFill`, an empty (or zero) box
    // takes what the other rows leave unpaid. True when that changed the row's amount.
    bool render(const TradeWindowState& state, bool mayFill);

    QLineEdit* amountBox() const { return m_amount; }

private:
    void onAmountEdited(const QString& text);
    void onCurrencySwitched(bool isDollar);
    double rate() const;
    QString decimalText(double value) const;
    QString zeroText() const;
    TypedAmount readAmount() const;

    TradeWindowBloc& m_bloc;
    const NumberFormatStore& m_formats;
    Tr& m_tr;
    int m_index;
    QString m_payMethodId;
    bool m_isDollar;
    bool m_saleIsDollar;
    bool m_removed = false;
    QLineEdit* m_amount;
    QLabel* m_amountError;
    QPushButton* m_currency;
    QComboBox* m_methods;
};

// Splits the payment of a sale over several pay methods, shows what is still owed or due
// back, picks the seller and the receipt switch, and sends the sale. It edits only the
// controller's payment rows; the controller sends the sale.
class ManyPaymentsDialog : public AppDialog {
    Q_OBJECT

public:
    ManyPaymentsDialog(TradeWindowBloc& bloc, const NumberFormatStore& formats, Tr& tr, QString saleId, bool addOnly,
                       QWidget* parent = nullptr);

    QList<ManyPaymentRow*> rows() const { return m_rows; }

private:
    void render();
    void syncRows(const TradeWindowState& state);
    void onSell();
    double balance(const TradeWindowState& state) const;
    // An amount as the dialog writes it: two decimals in the chosen number format.
    static QString money(double amount);

    TradeWindowBloc& m_bloc;
    const NumberFormatStore& m_formats;
    Tr& m_tr;
    QString m_saleId;
    bool m_addOnly;
    bool m_saleIsDollar;
    QLabel* m_banner;
    QLabel* m_originalTotal;
    QLabel* m_total;
    QWidget* m_traderBox;
    QComboBox* m_traders;
    QVBoxLayout* m_rowsColumn;
    QList<ManyPaymentRow*> m_rows;
    QCheckBox* m_changeGiven;
    QCheckBox* m_printReceipt;
    QPushButton* m_sell;
};

}  // namespace kavsar::counter
