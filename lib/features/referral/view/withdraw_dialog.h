#pragma once

// The owner's pay-out of referral bonuses: the form that asks for one (WithdrawDialog), the
// block of the business's own requests on the summary page (MyWithdrawalsSummary) and their
// history. A request goes out once: "Yuborish" is disabled while it is being sent.

#include "core/page_fwd.h"
#include "features/referral/service/withdraw_api.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>

#include <optional>

namespace kavsar::referral {

class MyWithdrawalsStack;

// What the form allows for what is typed and the balance loaded.
struct WithdrawChecks {
    enum class AmountError { None, BelowMinimum, AboveLimit };

    bool nameOk = false;
    bool cardOk = false;
    double amount = 0;
    bool balanceOk = false;
    bool amountOk = false;
    bool canSubmit = false;
    AmountError amountError = AmountError::None;

    static WithdrawChecks of(const QString& fullName, const QString& cardNumber, const QString& amountText,
                             const std::optional<WithdrawalSummary>& summary, bool busy);
};

class WithdrawDialog : public AppDialog {
    Q_OBJECT

public:
    WithdrawDialog(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const std::optional<WithdrawalSummary>& summary() const { return m_summary; }
    bool loading() const { return m_loading; }
    bool sending() const { return m_sending; }
    const QString& shownError() const { return m_error; }
    WithdrawChecks checks() const;

    QCoro::Task<void> _load();
    // Sends the request once; a press while it is out is ignored. Closes with Accepted when
    // the server took it.
    QCoro::Task<void> _submit();

private:
    void render();
    void writeMax();

    ApiClient& m_client;
    const Tr& m_tr;
    WithdrawSender m_sender;
    std::optional<WithdrawalSummary> m_summary;
    bool m_loading = true;
    bool m_sending = false;
    QString m_error;
    QWidget* m_spinner;
    QWidget* m_body;
    QWidget* m_tiles;
    QLabel* m_balance;
    QLabel* m_pending;
    QLabel* m_withdrawable;
    QFrame* m_warning;
    QLabel* m_warningText;
    QLineEdit* m_fullName;
    QLineEdit* m_cardNumber;
    QLineEdit* m_amount;
    QLabel* m_minimumHint;
    QLabel* m_amountError;
    QPushButton* m_max;
    QLabel* m_errorLabel;
    QPushButton* m_send;
};

// The three figures of the business's own requests (waiting, confirmed, the sum asked) and
// the button to their history; loaded once, when it is made.
class MyWithdrawalsSummary : public QWidget {
    Q_OBJECT

public:
    MyWithdrawalsSummary(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    bool loading() const;

private:
    MyWithdrawalsStack* m_stack;
    QLabel* m_pendingCount;
    QLabel* m_approvedCount;
    QLabel* m_total;
};

// The business's own requests in a dialog ("So‘rovlar tarixi"), newest read when it opens.
class _HistoryDialog : public AppDialog {
    Q_OBJECT

public:
    _HistoryDialog(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    bool loading() const;

private:
    MyWithdrawalsStack* m_stack;
    QVBoxLayout* m_list;
};

// Opens the history over `context`'s window and completes when it has closed (false).
QCoro::Task<bool> showMyWithdrawalsHistoryDialog(QWidget* context, ApiClient& client, const Tr& tr);

}  // namespace kavsar::referral
