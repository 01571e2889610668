// The payment rows of a sale and its currency.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include <cmath>

namespace kavsar::counter {

using namespace trade_window_steps;

void TradeWindowBloc::onAddDifferentPayment(const AddDifferentPayment& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (current.manyPayments.size() >= current.payMethods.size() || !std::isfinite(event.amount))
        return;
    const PayMethodModel* method = payMethodOf(current.payMethods, event.payMethodId);
    if (!method)
        return;
    QList<PayMethodModel> methods = current.manyPayMethods;
    methods.append(*method);
    QList<PaymentUploadModel> payments = current.manyPayments;
    // The row names its method's type too, so the stored sale and its receipt tell how it was paid.
    payments.append(PaymentUploadModel{roundMoney(event.amount), 0.0, event.isDollar.value_or(false), event.payMethodId,
                                       method->type});
    emit(current.copyWith({.manyPayMethods = methods, .manyPayments = payments}));
}

void TradeWindowBloc::onPaymentChangedInDifferent(const PaymentChangedInDifferent& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.manyPayments.size()) ||
        !validIndex(event.index, current.manyPayMethods.size()))
        return;
    const PayMethodModel* method = payMethodOf(current.payMethods, event.payMethodId);
    if (!method)
        return;
    QList<PayMethodModel> methods = current.manyPayMethods;
    methods[event.index] = *method;
    QList<PaymentUploadModel> payments = current.manyPayments;
    payments[event.index].paymentMethodId = event.payMethodId;
    payments[event.index].paymentType = method->type;
    emit(current.copyWith({.manyPayMethods = methods, .manyPayments = payments}));
}

void TradeWindowBloc::onPriceChangedInDifferent(const PriceChangedInDifferent& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.manyPayments.size()) || !std::isfinite(event.amount))
        return;
    QList<PaymentUploadModel> payments = current.manyPayments;
    payments[event.index].paidSum = roundMoney(event.amount);
    emit(current.copyWith({.manyPayments = payments}));
}

void TradeWindowBloc::onRemoveDifferentPayMethod(const RemoveDifferentPayMethod& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.manyPayments.size()) ||
        !validIndex(event.index, current.manyPayMethods.size()))
        return;
    QList<PayMethodModel> methods = current.manyPayMethods;
    methods.removeAt(event.index);
    QList<PaymentUploadModel> payments = current.manyPayments;
    payments.removeAt(event.index);
    emit(current.copyWith({.manyPayMethods = methods, .manyPayments = payments}));
}

void TradeWindowBloc::onDollarToggledInDifferentPayment(const DollarToggledInDifferentPayment& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.manyPayments.size()))
        return;
    QList<PaymentUploadModel> payments = current.manyPayments;
    payments[event.index].isDollar = event.isDollar;
    emit(current.copyWith({.manyPayments = payments}));
}

void TradeWindowBloc::onUpdateDebtOrChange(const UpdateDebtOrChange&, Emitter& emit) {
    qCDebug(lcTradeWindow) << "totalManyDebtSum:" << emit.state().totalManyDebtSum();
}

void TradeWindowBloc::onManyPaymentsCanceled(const ManyPaymentsCanceled&, Emitter& emit) {
    emit(emit.state().copyWith(
        {.manyPayMethods = QList<PayMethodModel>(), .manyPayments = QList<PaymentUploadModel>()}));
}

void TradeWindowBloc::onDollarToggled(const DollarToggled& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    TradeUploadModel request = current.tradeUploadModel;
    request.dollarTrade = event.isDollar;
    request.dollar = event.isDollar ? QStringLiteral("DOLLAR") : QStringLiteral("SUM");
    QList<ProductTraderDto> cart = current.selectedProducts;
    for (ProductTraderDto& line : cart)
        line = withQuantity(line, line.tradedQuantity, event.isDollar);
    emit(withPaidSum(current.copyWith({.tradeUploadModel = request, .selectedProducts = cart})));
}

}  // namespace kavsar::counter
