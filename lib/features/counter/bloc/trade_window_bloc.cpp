// The bloc built and its events wired; each concern's handlers live in a file of their own
// beside this one (loading, search, cart, payments, checkout, held sales, orders, cashbox).

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "features/counter/bloc/cashbox_service.h"

#include <algorithm>
#include <utility>

namespace kavsar::counter {

using namespace trade_window_steps;

TradeWindowBloc::TradeWindowBloc(ApiClient& apiClient, std::optional<bool> backing,
                                 CustomerRepository& customerRepository, ProductRepository& productRepository,
                                 TradeRepository& tradeRepository, UserRepository& userRepository,
                                 TradeWindowOptions options, QObject* parent)
    : Bloc(TradeWindowState{}, parent),
      m_apiClient(apiClient),
      m_customers(customerRepository),
      m_products(productRepository),
      m_trades(tradeRepository),
      m_users(userRepository),
      m_scales(apiClient),
      m_receiptPrinter(std::move(options.receiptPrinter)),
      m_clock(std::move(options.clock)),
      m_sales(apiClient.writesInDoubt(), QString::fromLatin1(TradeRepository::kTradeWrites), [this] { return now(); }),
      m_bookings(apiClient.writesInDoubt(), QString::fromLatin1(CustomerRepository::kRepaymentWrites),
                 [this] { return now(); }),
      m_payments(apiClient.writesInDoubt(), QString::fromLatin1(TradeRepository::kTradePaymentWrites),
                 [this] { return now(); }),
      m_orders(apiClient.writesInDoubt(), QStringLiteral("order")),
      m_closes(apiClient.writesInDoubt(), QString::fromLatin1(CashboxService::kCloseWrites), [this] { return now(); }) {
    TradeWindowState initial;
    initial.tradeId = options.tradeId;
    initial.invoice = options.invoice.value_or(QString());
    initial.backing = backing;
    initial.heldTrades = sales::HeldTradesStorage::instance().trades();
    if (options.kept) {
        KeptCart& kept = *options.kept;
        m_keptBranchId = kept.branchId;
        initial.customer = std::move(kept.customer);
        initial.selectedProducts = std::move(kept.lines);
        initial.tradeUploadModel = std::move(kept.request);
        initial.dollarTrade = initial.tradeUploadModel.dollarTrade;
        initial.manyPayments = std::move(kept.payments);
        initial.manyPayMethods = std::move(kept.paymentMethods);
        initial.priceType = kept.priceType;
        initial.printReceipt = kept.printReceipt;
        initial.selectedTrader = std::move(kept.seller);
    }
    emitState(std::move(initial));

    using namespace std::chrono_literals;
    on(&TradeWindowBloc::onDataLoaded);
    on(&TradeWindowBloc::onBranchChanged);
    on(&TradeWindowBloc::onCustomerChanged);
    on(&TradeWindowBloc::onSearchCustomers, toolkit::bloc::debounce(1s));
    on(&TradeWindowBloc::onTraderChanged);
    on(&TradeWindowBloc::onTogglePrintReceipt);
    on(&TradeWindowBloc::onReceiptNotPrinted);
    on(&TradeWindowBloc::onExchangeRateChanged);
    connect(&m_apiClient, &ApiClient::dollarRateChanged, this, [this](double rate) { add(ExchangeRateChanged{rate}); });
    on(&TradeWindowBloc::onClearError);
    // The pause of the typed search is the handler's own (restartable): a code taken by
    // Enter or the camera, or a clearing of the results, drops a typed search still waiting
    // or on its way, so one code is never handled twice.
    on(&TradeWindowBloc::onSearchProduct, toolkit::bloc::restartable());
    on(&TradeWindowBloc::onSearchProductByBarcode);
    on(&TradeWindowBloc::onSearchLocalProduct);
    on(&TradeWindowBloc::onToggleOfflineMode);
    on(&TradeWindowBloc::onSearchClear);
    on(&TradeWindowBloc::onLinkUnknownProduct);
    on(&TradeWindowBloc::onAddProduct);
    on(&TradeWindowBloc::onUpdateCount);
    on(&TradeWindowBloc::onChangeProductPrice);
    on(&TradeWindowBloc::onChangePriceType);
    on(&TradeWindowBloc::onRemoveProduct);
    on(&TradeWindowBloc::onApplyDiscount);
    on(&TradeWindowBloc::onAddDifferentPayment);
    on(&TradeWindowBloc::onPaymentChangedInDifferent);
    on(&TradeWindowBloc::onPriceChangedInDifferent);
    on(&TradeWindowBloc::onRemoveDifferentPayMethod);
    on(&TradeWindowBloc::onDollarToggledInDifferentPayment);
    on(&TradeWindowBloc::onUpdateDebtOrChange);
    on(&TradeWindowBloc::onManyPaymentsCanceled);
    on(&TradeWindowBloc::onDollarToggled);
    on(&TradeWindowBloc::onClearTrade);
    on(&TradeWindowBloc::onBookSaleDebt);
    on(&TradeWindowBloc::onManyPaymentsSubmited, toolkit::bloc::droppable());
    on(&TradeWindowBloc::onHoldCurrentTrade);
    on(&TradeWindowBloc::onResumeHeldTrade);
    on(&TradeWindowBloc::onRemoveHeldTrade);
    // One order and one close at a time: a second press while the first is out is dropped.
    on(&TradeWindowBloc::onAddWaiting, toolkit::bloc::droppable());
    on(&TradeWindowBloc::onResetWaiting);
    on(&TradeWindowBloc::onCheckCashboxStatus);
    on(&TradeWindowBloc::onCloseCashboxRequested, toolkit::bloc::droppable());
    on(&TradeWindowBloc::onCloseAllCashboxRequested, toolkit::bloc::droppable());
}

double saleDiscountLimit(const std::optional<BranchModel>& branch) {
    if (!branch || !branch->tradeSetting)
        return 100.0;
    const TradeSettingModel& setting = *branch->tradeSetting;
    if (!setting.activeDiscount)
        return 0.0;
    return setting.maxDiscountPercent > 0 ? std::min(setting.maxDiscountPercent, 100.0) : 100.0;
}

void TradeWindowBloc::onError(std::exception_ptr error) {
    qCWarning(lcTradeWindow).noquote() << QStringLiteral("TradeWindowBloc: ") + failureText(error);
    emitState(withErrorStep(state(), error));
}

QDateTime TradeWindowBloc::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

ScaleBarcodeParseResult TradeWindowBloc::parseScaleBarcode(const QString& text) const {
    return counter::parseScaleBarcode(text, m_scalePrefixes);
}

}  // namespace kavsar::counter
