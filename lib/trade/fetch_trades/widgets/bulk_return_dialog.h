#pragma once

// The return of several chosen sold lines at once, under one return batch: each line's
// quantity, the total, where the money goes and which receipts are printed.

#include "trade/trade_info/trade_receipt.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <boost/json/object.hpp>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavsar::trade {

class ProductReturnService;

// What a bulk return ended in: the lines the server took back and the summary shown.
struct BulkReturnOutcome {
    int returned = 0;
    int failed = 0;
    bool printFailed = false;
    QString summary;
};

// Returns every line whose "returnQty" is above 0 under `batchId` with the reason
// "Ommaviy qaytarish", one after another, then prints the return receipt of the completed
// lines (or, with `printReturnReceipt` off, the sale receipt of each sale they came from).
QCoro::Task<BulkReturnOutcome> returnSoldLines(ProductReturnService& service, ReceiptServices receipts,
                                               QList<boost::json::object> lines, QString batchId, bool toCashbox,
                                               bool printReturnReceipt, QDateTime now);

class BulkReturnDialog : public QDialog {
    Q_OBJECT

public:
    // `lines` are copies of the chosen lines with their "returnQty"; `onDone` runs after a
    // confirmed return, not after "Bekor qilish".
    BulkReturnDialog(QList<boost::json::object> lines, ProductReturnService& service, ReceiptServices receipts,
                     std::function<void()> onDone, QWidget* parent);

private:
    double total() const;
    void updateTotal();
    QCoro::Task<void> confirm();

    QList<boost::json::object> m_lines;
    ProductReturnService& m_service;
    ReceiptServices m_receipts;
    std::function<void()> m_onDone;
    QList<QLineEdit*> m_quantities;
    QLabel* m_total;
    QCheckBox* m_toCashbox;
    QCheckBox* m_printReturned;
    QPushButton* m_confirm;
};

BulkReturnDialog* showBulkReturnDialog(QWidget* parent, std::function<void()> onDone, QList<boost::json::object> lines,
                                       ProductReturnService& service, ReceiptServices receipts);

}  // namespace kavsar::trade
