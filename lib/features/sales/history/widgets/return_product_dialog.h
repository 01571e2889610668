#pragma once

// The return of one sold line: the quantity, the returned sum, where the money goes, which
// receipt is printed and the reason.

#include "features/sales/receipts/trade_receipt.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>
#include "kit/widgets/app_dialog.h"

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::sales {

class ProductReturnService;

class ReturnProductDialog : public AppDialog {
    Q_OBJECT

public:
    // `onDone` runs once the server accepted the return. `now` gives the time printed on a
    // return receipt. The sums are written in `money`'s format, which must outlive the dialog.
    ReturnProductDialog(boost::json::object line, ProductReturnService& service, ReceiptServices receipts,
                        const AppNumberFormatter& money, std::function<void()> onDone,
                        std::function<QDateTime()> now, QWidget* parent);

private:
    void updateAmount();
    QCoro::Task<void> confirm();

    boost::json::object m_line;
    ProductReturnService& m_service;
    ReceiptServices m_receipts;
    const AppNumberFormatter& m_money;
    std::function<void()> m_onDone;
    std::function<QDateTime()> m_now;
    double m_unitPrice = 0;
    QLineEdit* m_quantity;
    QLabel* m_amount;
    QCheckBox* m_toCashbox;
    QCheckBox* m_printReturned;
    QLineEdit* m_reason;
    QPushButton* m_confirm;
};

// Opens the dialog over `parent` (not modal for the event loop: nothing waits for it).
ReturnProductDialog* showReturnProductDialog(QWidget* parent, boost::json::object line, std::function<void()> onDone,
                                             ProductReturnService& service, ReceiptServices receipts,
                                             const AppNumberFormatter& money);

}  // namespace kavsar::sales
