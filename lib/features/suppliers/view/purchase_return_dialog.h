#pragma once

// Sends goods of one purchase back to the supplier: the purchase's lines with what was
// bought and its buy price, a return quantity per line (a quantity that does not read, is
// negative or is above what was bought blocks the save), the return's total, one request.

#include "core/page_fwd.h"
#include "core/repositories/write_once_against_records.h"
#include "features/suppliers/service/purchase_return.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include "kit/widgets/app_dialog.h"

#include <functional>

namespace kavsar {
class NumberFormatStore;
}

namespace kavsar::suppliers {

class PurchaseReturnDialog : public AppDialog {
    Q_OBJECT

public:
    // `onReturned` runs after the server confirmed the return and the dialog closed.
    PurchaseReturnDialog(Tr& tr, const NumberFormatStore& formats, ApiClient& client, QString purchaseId,
                         std::function<void()> onReturned, QWidget* parent = nullptr);

    const PurchaseReturnForm& form() const { return m_form; }
    bool loading() const { return m_loading; }

private:
    QCoro::Task<void> load();
    void showLines();
    void lineEdited(qsizetype index, const QString& text);
    QCoro::Task<void> submit();
    void showFlush(const QString& message);
    QString moneyUZS(double amount) const;

    Tr& m_tr;
    const NumberFormatStore& m_formats;
    ApiClient& m_client;
    QString m_purchaseId;
    std::function<void()> m_onReturned;
    PurchaseReturnForm m_form;
    bool m_loading = true;
    bool m_sending = false;
    // The returns: one whose answer was lost is looked for in the purchase before a like return
    // goes out, from this dialog, another, or after a restart.
    WriteOnceAgainstRecords m_returns;
    QWidget* m_busy;
    QWidget* m_body;
    QVBoxLayout* m_lines;
    QLabel* m_total;
    QLabel* m_notice;
    QPushButton* m_save;
};

}  // namespace kavsar::suppliers
