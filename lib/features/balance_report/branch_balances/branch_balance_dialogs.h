#pragma once

#include "core/page_fwd.h"
#include "features/balance_report/branch_balances/branch_balance.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::balance_report {

// What the edit dialog confirms: the branch's two balances and the reason, as typed.
struct BalanceEdit {
    QString branchId;
    double somBalance = 0;
    double dollarBalance = 0;
    QString description;
};

// Overwrites one branch's two balances. The fields come filled with the stored balances in
// the chosen number format and are read back in it; saving is refused while either holds no
// number or a negative one (a cash balance that is written below zero is a typing slip), and
// the dialog then stays open with what was typed. Accepted, `edit()` holds what to send.
class BranchBalanceEditDialog : public AppDialog {
public:
    BranchBalanceEditDialog(const BranchBalance& branch, const Tr& tr, const NumberFormatStore& formats,
                            QWidget* parent = nullptr);

    const BalanceEdit& edit() const { return m_edit; }
    // Reads the fields and closes with them, or says what is wrong and stays open.
    void save();

private:
    void refuse(const QString& key);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    BalanceEdit m_edit;
    QLineEdit* m_som;
    QLineEdit* m_dollar;
    QPlainTextEdit* m_note;
    QLabel* m_error;
};

// What the transfer dialog confirms.
struct BalanceTransfer {
    QString fromBranchId;
    QString toBranchId;
    double amount = 0;
    bool isDollar = false;
    QString description;
};

// Moves an amount from one branch's som or dollar balance to another's; it opens with the
// first branch as the source and the second as the target. The amount is read in the chosen
// number format and must be above 0: a transfer of nothing, or backwards, is refused with
// the dialog left open. Accepted, `transfer()` holds what to send.
class BranchTransferDialog : public AppDialog {
public:
    // `branches` holds at least two.
    BranchTransferDialog(const QList<BranchBalance>& branches, const Tr& tr, const NumberFormatStore& formats,
                         QWidget* parent = nullptr);

    const BalanceTransfer& transfer() const { return m_transfer; }
    void send();

private:
    void showCurrency();
    void refuse(const QString& key);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    BalanceTransfer m_transfer;
    QComboBox* m_from;
    QComboBox* m_to;
    QLabel* m_amountLabel;
    QLineEdit* m_amount;
    ToggleSwitch* m_dollar;
    QLabel* m_dollarHint;
    QPlainTextEdit* m_note;
    QLabel* m_error;
};

}  // namespace kavsar::balance_report
