#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/lost_answer.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/service/cash_desk_context.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include "kit/widgets/app_dialog.h"

#include <optional>

namespace kavsar {

struct BalanceTransferRequest;

// Money moved from one branch's desk to another's, never more than the sending desk holds.
class TransferDialog : public AppDialog {
    Q_OBJECT

public:
    TransferDialog(QWidget* context, QString branchId, CashDeskContext cashDesk, QString payMethodName);

    double availableAmount() const { return m_available; }

private:
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> fetchPayMethods();
    // Only the answer to the latest read counts: a late answer for another branch or
    // currency could otherwise allow more than the desk holds.
    QCoro::Task<void> fetchMaxBalance();
    QCoro::Task<void> send();
    void updateInfo();
    void updateActions();
    void renewAmountRule();
    void notice(const QString& text, std::chrono::milliseconds duration);
    QString branchName(const QString& id) const;

    CashDeskContext m_cashDesk;
    QString m_payMethodName;
    QString m_fromBranchId;
    std::optional<QString> m_toBranchId;
    std::optional<QString> m_fromPayMethodId;
    std::optional<QString> m_toPayMethodId;
    double m_available = 0.0;
    QList<BranchModel> m_branches;
    QList<PayMethodModel> m_payMethods;
    bool m_loadingForm = true;
    bool m_loadingMax = false;
    bool m_sending = false;
    quint64 m_maxGeneration = 0;
    // A transfer sent whose answer was lost and which the desk's history has not shown yet:
    // the history is asked for it before a like transfer is sent, from this dialog or another.
    WriteOnce m_transfers;

    QStackedWidget* m_pages;
    QComboBox* m_fromBranch;
    QComboBox* m_toBranch;
    QComboBox* m_toPayMethod;
    QCheckBox* m_dollar;
    QLabel* m_info;
    QLineEdit* m_amount;
    QLineEdit* m_comment;
    QPushButton* m_cancel;
    QPushButton* m_send;
    QMetaObject::Connection m_amountRule;
};

// Shows the dialog; true when the transfer went through, none otherwise.
QCoro::Task<std::optional<bool>> showTransferDialog(QWidget* context, QString branchId, CashDeskContext cashDesk,
                                                    QString payMethodName);

}  // namespace kavsar
