#pragma once

#include "core/repositories/lost_answer.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/service/cash_desk_context.h"
#include "shell/cash_desk/service/cash_desk_requests.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include "kit/widgets/app_dialog.h"

#include <exception>
#include <functional>
#include <optional>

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

// What the two booking dialogs share: the desk, branch and currency they book on, the amount
// typed, the cancel and confirm buttons, and how a booking that failed closes them.
class CashBookingDialog : public AppDialog {
    Q_OBJECT

protected:
    CashBookingDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                      std::function<void()> onDone, const QString& objectName);

    // The amount field, in `parent`.
    QLineEdit* amountField(QWidget* parent);
    // Cancel and confirm, in `parent`; confirm reads the amount and the cash pay method, then
    // books.
    QHBoxLayout* confirmRow(QWidget* parent);
    // Inside the catch of a booking's send: logs it, closes the dialog (when it is still there)
    // and tells the window it came from.
    static void tellFailure(QDialog* dialog, const QPointer<QWidget>& context, const Tr& tr,
                            const std::exception& error);

    // A booking whose outcome is not known: the dialog stays as it is, and confirming again asks
    // the desk's movements first.
    void keepForAnotherTry();
    // After a booking's send: throws a failed one's failure; for one whose outcome is not known
    // keeps `dialog` (when it is still there) for another try and says true.
    static bool keptForAnotherTry(CashBookingDialog* dialog, const WriteResult& result);

    // Whether what the booking needs besides the amount has come.
    virtual bool readyToBook() const { return true; }
    // Sends the booking of `amount` (greater than 0) paid by `payMethodId`.
    virtual QCoro::Task<void> book(double amount, QString payMethodId) = 0;

    QPointer<QWidget> m_context;
    QString m_currency;
    QString m_branchId;
    CashDeskContext m_cashDesk;
    std::function<void()> m_onDone;
    // The bookings: one whose answer was lost is looked for among the desk's movements before a
    // like one goes out, from any booking dialog.
    WriteOnce m_bookings;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_confirm = nullptr;

private:
    QCoro::Task<void> submit();
};

// Money added to or taken out of the desk by hand.
class AddBalanceDialog : public CashBookingDialog {
    Q_OBJECT

public:
    AddBalanceDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                     std::function<void()> onDone);

private:
    QCoro::Task<void> book(double amount, QString payMethodId) override;

    QPushButton* m_minus;
    QLineEdit* m_comment;
};

// Som turned into dollars or back at the business's rate, as two bookings.
class ConversionDialog : public CashBookingDialog {
    Q_OBJECT

public:
    ConversionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                     std::function<void()> onDone);

private:
    QCoro::Task<void> loadRate();
    void showRateFailure(const QString& text);
    bool readyToBook() const override { return m_rate.has_value(); }
    QCoro::Task<void> book(double amount, QString payMethodId) override;

    std::optional<double> m_rate;
    // The money in of a conversion whose money out is booked and whose own outcome is not known:
    // confirming again sends only it.
    std::optional<ConversionIn> m_moneyIn;
    QStackedWidget* m_pages;
    QLabel* m_failure;
};

}  // namespace kavsar
