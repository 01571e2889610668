#pragma once

// The return of several chosen sold lines at once, under one return batch: each line's
// quantity, the total, where the money goes and which receipts are printed.

#include "features/sales/receipts/trade_receipt.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>
#include <QList>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::sales {

class ProductReturnService;

// What a bulk return ended in: the server's decisions, the receipts that failed, and the one
// toast that reports it all.
struct BulkReturnOutcome {
    int sentForApproval = 0;
    int returnedNow = 0;
    int failed = 0;
    int printFailures = 0;
    // The indices of the lines the server took (at once or for approval).
    QList<int> taken;
    bool error = false;
    QString toast;

    int succeeded() const { return sentForApproval + returnedNow; }
};

// Returns every line whose "returnQty" is above 0 under `batchId` with the reason
// "Ommaviy qaytarish", one after another, then prints the return receipt of the lines the
// server took back at once (or, with `printReturnReceipt` off, the receipt of each sale they
// came from). `toCashbox` is asked as each line is sent and `printReturnReceipt` after the
// last one, since the switches stay changeable meanwhile.
QCoro::Task<BulkReturnOutcome> returnSoldLines(ProductReturnService& service, ReceiptServices receipts,
                                               QList<boost::json::object> lines, QString batchId,
                                               std::function<bool()> toCashbox,
                                               std::function<bool()> printReturnReceipt, QDateTime now);

class BulkReturnDialog : public AppDialog {
    Q_OBJECT

public:
    // `lines` are copies of the chosen lines with their "returnQty"; `onDone` runs after a
    // confirmed return, not after "Bekor qilish".
    // The sums are written in `money`'s format, which must outlive the dialog.
    BulkReturnDialog(QList<boost::json::object> lines, ProductReturnService& service, ReceiptServices receipts,
                     const AppNumberFormatter& money, std::function<void()> onDone, QWidget* parent);

    double total() const;
    bool processing() const { return m_processing; }

    // Closing from outside (Escape, the title row's close button) is refused while the lines
    // are being sent.
    void reject() override;

private:
    void editQuantity(int index, const QString& text);
    void updateTotal();
    void setProcessing(bool processing);
    QCoro::Task<void> confirm();

    QList<boost::json::object> m_lines;
    ProductReturnService& m_service;
    ReceiptServices m_receipts;
    const AppNumberFormatter& m_money;
    std::function<void()> m_onDone;
    QList<QLabel*> m_lineSums;
    QList<QLineEdit*> m_quantities;
    QLabel* m_total;
    QWidget* m_busy;
    bool m_processing = false;
    QCheckBox* m_toCashbox;
    QCheckBox* m_printReturned;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm;
};

BulkReturnDialog* showBulkReturnDialog(QWidget* parent, std::function<void()> onDone, QList<boost::json::object> lines,
                                       ProductReturnService& service, ReceiptServices receipts,
                                       const AppNumberFormatter& money);

}  // namespace kavsar::sales
