#pragma once

#include "core/repositories/lost_answer.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/service/cash_desk_context.h"

#include <QCoroTask>
#include <QString>
#include "kit/widgets/app_dialog.h"

#include <optional>

namespace kavsar {

// Money put into or taken out of one branch's desk for one pay method, with a comment.
class CustomBalanceDialog : public AppDialog {
    Q_OBJECT

public:
    CustomBalanceDialog(QWidget* context, QString branchId, CashDeskContext cashDesk, QString payMethodName,
                        QString branchName);

private:
    QCoro::Task<void> submit();
    void renewAmountRule();
    void updateSign();
    void setBusy(bool busy);

    QString m_branchId;
    CashDeskContext m_cashDesk;
    QString m_payMethodName;
    // The bookings: one whose answer was lost is looked for among the desk's movements before a
    // like one goes out, from this dialog or the counter's.
    WriteOnce m_bookings;
    bool m_minus = false;
    bool m_busy = false;
    QLineEdit* m_comment;
    QLineEdit* m_amount;
    QPushButton* m_sign;
    QCheckBox* m_dollar;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
    QMetaObject::Connection m_amountRule;
};

// Shows the dialog; true when the booking went through, none when it was closed otherwise.
QCoro::Task<std::optional<bool>> showCustomBalanceDialog(QWidget* context, QString branchId, CashDeskContext cashDesk,
                                                         QString payMethodName, QString branchName);

}  // namespace kavsar
