#pragma once

#include "core/page_fwd.h"
#include "features/counter/view/dialogs/add_balance_dialog.h"
#include "features/counter/view/dialogs/customer_drop_down.h"
#include "features/counter/widgets/counter_dialogs.h"

#include <functional>

namespace kavsar {
class CustomerRepository;
class NumberFormatStore;
}

namespace kavsar::counter {

// The counter's own dialogs and pickers: payments, line price and discount, orders, held
// sales, the cashbox close, the balance correction, the error alert and the customer row.
// The customers feature's dialogs are given as openers; without one, the choice that needs
// it does nothing (the repayment) or its button is left out (add customer).
struct PosDialogServices {
    ApiClient& client;
    CustomerRepository& customers;
    const NumberFormatStore& formats;
    Tr& tr;
    CameraScannerFactory cameraScanners{};
    CustomerRepaymentOpener customerRepayment{};
    AddCustomerOpener addCustomer{};
    // Opens the sold lines over the counter (the top bar's returns button); empty: nothing.
    std::function<void()> openSoldProducts{};
    // The product-creation dialog; true once a product was made. Empty: none is made.
    std::function<QCoro::Task<bool>(QWidget* context)> addProduct{};
};

class PosDialogs : public CounterDialogs {
public:
    explicit PosDialogs(PosDialogServices services) : m_services(std::move(services)) {}

    QCoro::Task<void> showManyPaymentsDialog(QWidget* context, TradeWindowBloc& bloc, QString saleId,
                                             bool addOnly) override;
    QCoro::Task<void> showChangePriceDialog(QWidget* context, TradeWindowBloc& bloc, int lineIndex) override;
    QCoro::Task<std::optional<DiscountResult>> showDiscountDialog(QWidget* context, double totalSum,
                                                                  double discountPercent, double limitPercent) override;
    QCoro::Task<bool> showAddWaitingDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client) override;
    QCoro::Task<void> showHeldTradesListDialog(QWidget* context, TradeWindowBloc& bloc) override;
    QCoro::Task<void> showCashboxCloseDialog(QWidget* context, TradeWindowBloc& bloc) override;
    QCoro::Task<void> showAddBalanceDialog(QWidget* context, QString branchId, ApiClient& client,
                                           std::optional<QString> customerId, QString invoice) override;
    QCoro::Task<void> showPlatformErrorDialog(QWidget* context, QString message, std::function<void()> onAddProduct,
                                              std::function<void()> onCancel) override;
    QCoro::Task<bool> showAddProductDialog(QWidget* context) override;
    QWidget* createCustomerDropDown(QWidget* parent, TradeWindowBloc& bloc) override;
    QWidget* createAddCustomerButton(QWidget* parent) override;
    void openSoldProductsReport(QWidget* context) override;

private:
    PosDialogServices m_services;
};

}  // namespace kavsar::counter
