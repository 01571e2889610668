#pragma once

#include "shell/cash_desk/service/balance_models.h"
#include "shell/cash_desk/service/cash_desk_context.h"

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

namespace kavsar {

// One pay method's desks on the balance history page: its dollar and som totals, the
// branch, and the manual operation and transfer on that desk.
class BalanceCard : public QFrame {
    Q_OBJECT

public:
    BalanceCard(QString payMethodName, QList<BalanceItem> items, QSize size, QString branchId, CashDeskContext cashDesk,
                QString branchName, std::function<void()> onReload, QWidget* parent = nullptr);

    // The sums of the items in that currency, in whole cents.
    static double totalIn(const QList<BalanceItem>& items, const QString& currency);

    // Opens the bottom sheet of the two operations.
    void openActions();

private:
    enum class Operation { manual, transfer };
    QCoro::Task<void> run(Operation operation);

    QString m_payMethodName;
    QString m_branchId;
    QString m_branchName;
    CashDeskContext m_cashDesk;
    std::function<void()> m_onReload;
};

}  // namespace kavsar
