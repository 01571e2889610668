#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar::counter {

class TradeWindowBloc;

// What the discount dialog closes with when confirmed.
struct DiscountResult {
    double value = 0.0;
    bool isPercent = true;
};

// The dialogs and pickers the counter window opens but does not own. Each opening is one
// virtual call with the arguments its dialog takes; the features that own the dialogs
// override them. This base opens nothing and completes at once with "nothing happened"
// (no discount, no order stored, no product created), so the window works, minus that dialog,
// until the dialog is plugged in.
class CounterDialogs {
public:
    virtual ~CounterDialogs() = default;

    // Several payments for the sale (the sale id may be "null" or empty for a new sale).
    virtual QCoro::Task<void> showManyPaymentsDialog(QWidget* context, TradeWindowBloc& bloc, QString saleId,
                                                     bool addOnly);
    // The price of the cart line at `lineIndex`.
    virtual QCoro::Task<void> showChangePriceDialog(QWidget* context, TradeWindowBloc& bloc, int lineIndex);
    // The sale discount, given the sale total, the current percent and the most percent the
    // branch allows; none when cancelled.
    virtual QCoro::Task<std::optional<DiscountResult>> showDiscountDialog(QWidget* context, double totalSum,
                                                                          double discountPercent, double limitPercent);
    // The order dialog; true when the order was stored.
    virtual QCoro::Task<bool> showAddWaitingDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client);
    // The held sales of the counter.
    virtual QCoro::Task<void> showHeldTradesListDialog(QWidget* context, TradeWindowBloc& bloc);
    // The cashbox close flow; completes when its first dialog closes.
    virtual QCoro::Task<void> showCashboxCloseDialog(QWidget* context, TradeWindowBloc& bloc);
    // Where the difference of an edited sale goes.
    virtual QCoro::Task<void> showAddBalanceDialog(QWidget* context, QString branchId, ApiClient& client,
                                                   std::optional<QString> customerId, QString invoice);
    // The error alert offering to create the missing product; runs one of the two actions
    // when answered, neither when closed otherwise.
    virtual QCoro::Task<void> showPlatformErrorDialog(QWidget* context, QString message,
                                                      std::function<void()> onAddProduct,
                                                      std::function<void()> onCancel);
    // The product-creation dialog; true when a product was created.
    virtual QCoro::Task<bool> showAddProductDialog(QWidget* context);
    // The sold-lines page for returns, over the counter.
    virtual void openSoldProductsReport(QWidget* context);
    // The customer picker and the add-customer button of the customer row; none leaves
    // their place empty.
    virtual QWidget* createCustomerDropDown(QWidget* parent, TradeWindowBloc& bloc);
    virtual QWidget* createAddCustomerButton(QWidget* parent);
};

}  // namespace kavsar::counter
