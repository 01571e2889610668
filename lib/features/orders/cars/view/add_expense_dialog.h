#pragma once

#include "core/page_fwd.h"
#include "features/orders/cars/service/car_requests.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::orders {

// An expense booked against one delivery car: the amount, the pay method (the first one
// chosen for the user), the branch (always chosen by hand) and an optional note. After the
// server's 200 it runs `onAdded`, says so and closes 3 s later; the amount is read in the
// chosen number format and must be a number above 0.
class AddExpenseDialog : public AppDialog {
    Q_OBJECT

public:
    AddExpenseDialog(ApiClient& client, const Tr& tr, const NumberFormatStore& formats, QString carId,
                     std::function<void()> onAdded, QWidget* parent = nullptr);

    bool busy() const { return m_busy; }
    QCoro::Task<void> submitExpense();

private:
    QCoro::Task<void> fetchPayMethods();
    QCoro::Task<void> fetchAllBranches();
    void setBusy(bool busy);
    void showError(const QString& text);

    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QString m_carId;
    std::function<void()> m_onAdded;
    CarExpenseSender m_sender;
    bool m_busy = false;
    // Set by the server's 200: the expense is booked, and a second tap would book it twice.
    bool m_added = false;
    QLineEdit* m_amount;
    QComboBox* m_payMethod;
    QComboBox* m_branch;
    QLineEdit* m_note;
    QPushButton* m_add;
    QProgressBar* m_addBusy;
};

}  // namespace kavsar::orders
