#pragma once

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/lost_answer.h"

#include <QList>
#include <QString>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar::counter {

// Opens the customers feature's repayment dialog for a customer, its note naming the
// invoice; true when a repayment was saved.
using CustomerRepaymentOpener = std::function<QCoro::Task<bool>(QWidget* context, QString customerId, QString invoice)>;

// Books the difference of an edited sale into or out of the branch's cash desk.
class AddBalanceDialog : public AppDialog {
    Q_OBJECT

public:
    AddBalanceDialog(QString currencyLabel, QString branchId, ApiClient& client, const NumberFormatStore& formats,
                     const Tr& tr, QWidget* parent = nullptr);

    // Reads the business's pay methods; the first is chosen.
    QCoro::Task<void> loadPayMethods();

    QLineEdit* amountBox() const { return m_amount; }
    QLineEdit* commentBox() const { return m_comment; }
    QCheckBox* minusSwitch() const { return m_minus; }
    QCheckBox* dollarTick() const { return m_dollar; }
    QComboBox* payMethods() const { return m_methods; }
    QPushButton* submitButton() const { return m_submit; }
    // What went wrong with the last booking; empty while none did.
    QString statusText() const;

private:
    QCoro::Task<void> submit();

    QString m_branchId;
    ApiClient& m_client;
    const NumberFormatStore& m_formats;
    const Tr& m_tr;
    // The bookings: one whose answer was lost is looked for among the desk's movements before a
    // like one goes out.
    WriteOnce m_bookings;
    QList<PayMethodModel> m_payMethodList;
    QLineEdit* m_amount;
    QCheckBox* m_dollar;
    QComboBox* m_methods;
    QLineEdit* m_comment;
    QCheckBox* m_minus;
    QLabel* m_status;
    QPushButton* m_submit;
};

// Asks where the difference goes when the edited sale has a customer: onto the customer's
// account or into the cash desk.
class TradeDifferenceAlert : public AppDialog {
    Q_OBJECT

public:
    enum Choice { ToCustomer = 2, ToBalance = 3 };
    explicit TradeDifferenceAlert(const Tr& tr, QWidget* parent = nullptr);
};

// Where the difference of an edited sale goes: with a customer the seller chooses; without
// one the balance dialog opens directly. Completes when the last dialog closes.
QCoro::Task<void> showAddBalanceDialog(QWidget* context, QString branchId, ApiClient& client,
                                       std::optional<QString> customerId, QString invoice,
                                       const NumberFormatStore& formats, const Tr& tr,
                                       CustomerRepaymentOpener repayment);

// The error alert of a failed lookup: "Mahsulot qo‘shish" runs `onAddProduct`, "Cancel"
// runs `onCancel`, closing it otherwise runs neither.
class PlatformErrorDialog : public AppDialog {
    Q_OBJECT

public:
    enum Choice { AddProduct = 2, Cancel = 3 };
    PlatformErrorDialog(const QString& title, const QString& message, const QString& addProduct, const QString& cancel,
                        QWidget* parent = nullptr);
};

}  // namespace kavsar::counter
