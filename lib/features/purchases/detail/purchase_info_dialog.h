#pragma once

#include "core/page_fwd.h"
#include "features/purchases/detail/purchase_info_bloc.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>

#include <cstddef>
#include <optional>

class QTableWidget;

namespace kavsar {
class AppNumberFormatter;
class PurchaseRepository;
}  // namespace kavsar

namespace kavsar::transfers {
struct TransferLine;
}

namespace kavsar::purchases {

// The transfer line a purchased line becomes when the goods move on to another branch: its
// purchased quantity is both what there is and what is sent, priced at its buy price.
transfers::TransferLine purchaseTransferLine(const PurchaseProductGetDtoList& line);

// The markup of a line from its so'm prices: "25.0%", or "0%" when the buy price is not above 0.
QString purchaseLineMargin(double buyPrice, double salePrice);

// One saved purchase: its four figures, its lines with their prices and markup, and its PDF.
// It owns its state container, which reads the purchase as soon as the dialog is made.
class PurchaseInfoDialog : public AppDialog {
    Q_OBJECT

public:
    // `context` is the screen that opened it: the toasts and the transfer pages go there, so
    // they are still seen when the dialog has closed meanwhile. The sums are written in
    // `money`'s format, which must outlive the dialog.
    PurchaseInfoDialog(ApiClient& client, PurchaseRepository& purchases, const Tr& tr, const AppNumberFormatter& money,
                       QWidget* context, QString purchaseId);

    PurchaseInfoBloc& bloc() const { return *m_bloc; }

private:
    void onState();
    QWidget* buildSummary(const PurchaseViewModel& view);
    void fillLines(const PurchaseViewModel& view);
    QCoro::Task<void> printInvoice();
    QCoro::Task<void> openTransfer();

    ApiClient& m_client;
    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    QPointer<QWidget> m_context;
    QString m_purchaseId;
    PurchaseInfoBloc* m_bloc;
    std::optional<std::size_t> m_shownKind;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    QPushButton* m_transfer;
    QPushButton* m_print;
};

// Opens the detail of a purchase over `context` when the user may see purchases (otherwise
// the error toast and no request); completes when the dialog has closed.
QCoro::Task<void> showPurchaseInfoDialog(ApiClient& client, PurchaseRepository& purchases, const Tr& tr,
                                         const AppNumberFormatter& money, QWidget* context, QString purchaseId);

}  // namespace kavsar::purchases
