// Sales held aside, resumed and dropped.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

sales::HeldTradeModel holdOf(const TradeWindowState& state, const QDateTime& moment) {
    return sales::HeldTradeModel{QString::number(moment.toMSecsSinceEpoch()),
                                 state.customer,
                                 state.selectedProducts,
                                 moment,
                                 state.totalSum(),
                                 isDollarSale(state)};
}

}  // namespace

void TradeWindowBloc::onHoldCurrentTrade(const HoldCurrentTrade&, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (current.selectedProducts.isEmpty())
        return;
    sales::HeldTradesStorage::instance().add(holdOf(current, now()));
    emit(current.copyWith({.customer = std::optional<CustomerTradeModel>(),
                           .tradeUploadModel = emptyRequestKeepingCurrency(current.tradeUploadModel),
                           .selectedProducts = QList<ProductTraderDto>(),
                           .status = TradeStatus::initial,
                           .heldTrades = sales::HeldTradesStorage::instance().trades()}));
}

void TradeWindowBloc::onResumeHeldTrade(const ResumeHeldTrade& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    sales::HeldTradesStorage& store = sales::HeldTradesStorage::instance();
    store.removeTrade(event.trade.id);
    // The cart on the counter is somebody's sale too: it is held, not thrown away.
    if (!current.selectedProducts.isEmpty())
        store.add(holdOf(current, now()));
    TradeUploadModel request = current.tradeUploadModel;
    request.dollarTrade = event.trade.isDollar;
    request.dollar = event.trade.isDollar ? QStringLiteral("DOLLAR") : QStringLiteral("SOM");
    emit(withPaidSum(current.copyWith({.customer = event.trade.customer,
                                       .tradeUploadModel = request,
                                       .selectedProducts = event.trade.products,
                                       .status = TradeStatus::success,
                                       .dollarTrade = event.trade.isDollar,
                                       .heldTrades = store.trades()})));
}

void TradeWindowBloc::onRemoveHeldTrade(const RemoveHeldTrade& event, Emitter& emit) {
    sales::HeldTradesStorage::instance().removeTrade(event.id);
    emit(emit.state().copyWith(
        {.status = TradeStatus::success, .heldTrades = sales::HeldTradesStorage::instance().trades()}));
}

}  // namespace kavsar::counter
