#include "features/counter/widgets/counter_dialogs.h"

namespace kavsar::counter {

QCoro::Task<void> CounterDialogs::showManyPaymentsDialog(QWidget*, TradeWindowBloc&, QString, bool) {
    co_return;
}

QCoro::Task<void> CounterDialogs::showChangePriceDialog(QWidget*, TradeWindowBloc&, int) {
    co_return;
}

QCoro::Task<std::optional<DiscountResult>> CounterDialogs::showDiscountDialog(QWidget*, double, double, double) {
    co_return std::nullopt;
}

QCoro::Task<bool> CounterDialogs::showAddWaitingDialog(QWidget*, TradeWindowBloc&, ApiClient&) {
    co_return false;
}

QCoro::Task<void> CounterDialogs::showHeldTradesListDialog(QWidget*, TradeWindowBloc&) {
    co_return;
}

QCoro::Task<void> CounterDialogs::showCashboxCloseDialog(QWidget*, TradeWindowBloc&) {
    co_return;
}

QCoro::Task<void> CounterDialogs::showAddBalanceDialog(QWidget*, QString, ApiClient&, std::optional<QString>, QString) {
    co_return;
}

QCoro::Task<void> CounterDialogs::showPlatformErrorDialog(QWidget*, QString, std::function<void()>,
                                                          std::function<void()>) {
    co_return;
}

QCoro::Task<bool> CounterDialogs::showAddProductDialog(QWidget*) {
    co_return false;
}

void CounterDialogs::openSoldProductsReport(QWidget*) {}

QWidget* CounterDialogs::createCustomerDropDown(QWidget*, TradeWindowBloc&) {
    return nullptr;
}

QWidget* CounterDialogs::createAddCustomerButton(QWidget*) {
    return nullptr;
}

}  // namespace kavsar::counter
