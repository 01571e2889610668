#include "features/counter/view/dialogs/pos_dialogs.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/counter/view/dialogs/add_waiting_dialog.h"
#include "features/counter/view/dialogs/cashbox_close_dialog.h"
#include "features/counter/view/dialogs/many_payments_dialog.h"
#include "features/counter/view/dialogs/price_dialogs.h"
#include "features/counter/view/dialogs/held_trades_list_dialog.h"
#include "kit/style/dialog_result.h"

#include <QPointer>

namespace kavsar::counter {

namespace {

// Shows a dialog that deletes itself when closed and waits for it; no nested event loop.
QCoro::Task<int> showAndWait(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    co_return result;
}

}  // namespace

QCoro::Task<void> PosDialogs::showManyPaymentsDialog(QWidget* context, TradeWindowBloc& bloc, QString saleId,
                                                     bool addOnly) {
    auto shown = showAndWait(
        new ManyPaymentsDialog(bloc, m_services.formats, m_services.tr, std::move(saleId), addOnly, context));
    co_await shown;
}

QCoro::Task<void> PosDialogs::showChangePriceDialog(QWidget* context, TradeWindowBloc& bloc, int lineIndex) {
    auto shown = showAndWait(new ChangePriceDialog(bloc, m_services.formats, m_services.tr, lineIndex, context));
    co_await shown;
}

QCoro::Task<std::optional<DiscountResult>> PosDialogs::showDiscountDialog(QWidget* context, double totalSum,
                                                                          double discountPercent, double limitPercent) {
    auto* dialog = new DiscountDialog(totalSum, discountPercent, limitPercent, m_services.tr, context);
    std::optional<DiscountResult> result;
    // The result is read as the dialog finishes, before it is deleted.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &result] { result = dialog->result(); });
    auto shown = showAndWait(dialog);
    co_await shown;
    co_return result;
}

QCoro::Task<bool> PosDialogs::showAddWaitingDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client) {
    auto shown = kavsar::counter::showAddWaitingDialog(context, bloc, client, m_services.tr);
    const bool stored = co_await shown;
    co_return stored;
}

QCoro::Task<void> PosDialogs::showHeldTradesListDialog(QWidget* context, TradeWindowBloc& bloc) {
    auto shown = showAndWait(new HeldTradesListDialog(bloc, m_services.tr, context));
    co_await shown;
}

QCoro::Task<void> PosDialogs::showCashboxCloseDialog(QWidget* context, TradeWindowBloc& bloc) {
    auto shown = kavsar::counter::showCashboxCloseDialog(context, bloc, m_services.client, m_services.tr,
                                                          m_services.formats.formatter());
    co_await shown;
}

QCoro::Task<void> PosDialogs::showAddBalanceDialog(QWidget* context, QString branchId, ApiClient& client,
                                                   std::optional<QString> customerId, QString invoice) {
    auto shown = kavsar::counter::showAddBalanceDialog(context, std::move(branchId), client, std::move(customerId),
                                                       std::move(invoice), m_services.formats, m_services.tr,
                                                       m_services.customerRepayment);
    co_await shown;
}

QCoro::Task<void> PosDialogs::showPlatformErrorDialog(QWidget* context, QString message,
                                                      std::function<void()> onAddProduct,
                                                      std::function<void()> onCancel) {
    Tr& tr = m_services.tr;
    auto shown = showAndWait(new PlatformErrorDialog(tr.text(QStringLiteral("Xato")), message,
                                                     tr.text(QStringLiteral("Mahsulot qo‘shish")),
                                                     tr.text(QStringLiteral("Cancel")), context));
    const int choice = co_await shown;
    if (choice == PlatformErrorDialog::AddProduct && onAddProduct)
        onAddProduct();
    else if (choice == PlatformErrorDialog::Cancel && onCancel)
        onCancel();
}

QCoro::Task<bool> PosDialogs::showAddProductDialog(QWidget* context) {
    if (!m_services.addProduct)
        co_return false;
    QCoro::Task<bool> opened = m_services.addProduct(context);
    const bool created = co_await opened;
    co_return created;
}

QWidget* PosDialogs::createCustomerDropDown(QWidget* parent, TradeWindowBloc& bloc) {
    return new CustomerDropDown(bloc, m_services.customers, m_services.tr, m_services.formats, m_services.cameraScanners,
                                {}, parent);
}

QWidget* PosDialogs::createAddCustomerButton(QWidget* parent) {
    if (!m_services.addCustomer)
        return nullptr;
    return new AddCustomerButton(m_services.addCustomer, parent);
}

void PosDialogs::openSoldProductsReport(QWidget*) {
    if (m_services.openSoldProducts)
        m_services.openSoldProducts();
}

}  // namespace kavsar::counter
