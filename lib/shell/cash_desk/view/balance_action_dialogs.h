#pragma once

#include "shell/cash_desk/service/cash_desk_context.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include "kit/widgets/app_dialog.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kavsar {

// The cash-desk actions of one branch and currency. Each shows its dialog without waiting
// for it; `onDone` runs after a booking the server accepted. `context` is the widget the
// dialogs and their notices belong to.
void showBalanceActionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                             std::function<void()> onDone);
void showAddBalanceDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                          std::function<void()> onDone);
void showConversionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                          std::function<void()> onDone);

// Money added to or taken out of the desk by hand.
class AddBalanceDialog : public AppDialog {
    Q_OBJECT

public:
    AddBalanceDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                     std::function<void()> onDone);

private:
    QCoro::Task<void> submit();

    QPointer<QWidget> m_context;
    QString m_currency;
    QString m_branchId;
    CashDeskContext m_cashDesk;
    std::function<void()> m_onDone;
    QLineEdit* m_amount;
    QPushButton* m_minus;
    QLineEdit* m_comment;
    QPushButton* m_confirm;
};

// Som turned into dollars or back at the business's rate, as two bookings.
class ConversionDialog : public AppDialog {
    Q_OBJECT

public:
    ConversionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                     std::function<void()> onDone);

private:
    QCoro::Task<void> loadRate();
    void showRateFailure(const QString& text);
    QCoro::Task<void> submit();

    QPointer<QWidget> m_context;
    QString m_currency;
    QString m_branchId;
    CashDeskContext m_cashDesk;
    std::function<void()> m_onDone;
    std::optional<double> m_rate;
    QStackedWidget* m_pages;
    QLabel* m_failure;
    QLineEdit* m_amount;
    QPushButton* m_confirm;
};

}  // namespace kavsar
