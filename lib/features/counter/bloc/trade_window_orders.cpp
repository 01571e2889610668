// An order taken from the cart, and an order put back into it.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "core/orders/waiting_service.h"
#include "core/repositories/quantity_in_thousandths.h"

#include <QCoroTimer>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

WaitingProductDtoList orderLineOf(const ProductTraderDto& line) {
    WaitingProductDtoList order;
    order.productName = line.name;
    if (!line.productId.isEmpty())
        order.productId = line.productId;
    if (!line.productTypePriceId.isEmpty())
        order.productTypePriceId = line.productTypePriceId;
    order.quantity = line.tradedQuantity;
    order.totalPrice = roundMoney(line.totalSalePrice);
    order.subMeasurement = line.subMeasurement;
    order.measurementName = line.selectMeasurement;
    order.selectMeasurement = line.selectMeasurement;
    order.subMeasurementValue = line.subMeasurementValue;
    order.salePrice = roundMoney(line.salePrice);
    return order;
}

void run(const std::function<void()>& callback) {
    if (callback)
        callback();
}

// The latest orders of the branch read for an order whose answer was lost: the one sought was
// taken moments ago by this seller for this customer.
constexpr int kOrdersLookedAt = 50;

// What the branch's orders show of an order: its customer, advance, note and lines (the
// product, by its price type, and the quantity), in no particular order of the lines.
QString orderKey(const std::optional<QString>& customerId, double advance, const QString& note,
                 const QList<WaitingProductDtoList>& lines) {
    QStringList shown;
    for (const WaitingProductDtoList& line : lines)
        shown << QStringList{line.productTypePriceId.value_or(QString()), line.productId.value_or(QString()),
                             QString::number(thousandths(line.quantity))}
                     .join(QChar(0x1f));
    shown.sort();
    return QStringList{customerId.value_or(QString()), QString::number(std::llround(advance * 100.0)), note,
                       shown.join(QChar(0x1e))}
        .join(QChar(0x1d));
}

QString orderKey(const WaitingUploadModel& order) {
    return orderKey(order.customerId, order.advancePayment, order.description, order.waitingProductDtoList);
}

// How many orders like `key` this seller took for the customer since `sinceMs`, as the
// branch's order list shows them; throws when the list cannot be read.
QCoro::Task<qsizetype> countOrders(ApiClient& client, WaitingUploadModel order, QString key, qint64 sinceMs) {
    WaitingService service(client);
    WaitingListFilter filter;
    filter.customerId = order.customerId;
    filter.userId = order.userId;
    auto reading = service.fetchWaitingList(order.branchId, 0, kOrdersLookedAt, std::move(filter));
    const QList<Waiting> listed = co_await reading;
    qsizetype held = 0;
    for (const Waiting& stored : listed) {
        if ((stored.createdAt <= 0 || stored.createdAt >= sinceMs) &&
            orderKey(stored.customerId, stored.advancePayment, stored.description, stored.waitingProductList) == key)
            ++held;
    }
    co_return held;
}

// Sends an order so that a lost answer never books it, and its advance, twice.
QCoro::Task<WriteResult> addOrderOnce(WriteOnce& orders, ApiClient& client, TradeRepository& trades,
                                      WaitingUploadModel order) {
    const QString key = orderKey(order);
    return orders.send(
        key,
        [&trades, order]() -> QCoro::Task<QString> {
            auto sending = trades.addWaiting(order);
            co_await sending;
            co_return QString();
        },
        [&client, order, key](qint64 sinceMs) { return countOrders(client, order, key, sinceMs); });
}

}  // namespace

QCoro::Task<void> TradeWindowBloc::onAddWaiting(const AddWaiting& event, Emitter& emit) {
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    try {
        const TradeWindowState& current = emit.state();
        if (!current.branch)
            throw std::runtime_error("no branch is chosen");
        WaitingUploadModel order;
        // The order's sums are the cart's, in the sale's currency: the label says which.
        order.dollar = isDollarSale(current) ? QStringLiteral("DOLLAR") : QStringLiteral("SOM");
        order.branchId = current.branch->id;
        if (current.customer)
            order.customerId = current.customer->id;
        for (const ProductTraderDto& line : current.selectedProducts)
            order.waitingProductDtoList.append(orderLineOf(line));
        order.description = event.description;
        order.totalSum = current.totalSum();
        order.advancePayment = roundMoney(event.advancePayment);
        order.quantity = current.getTotalCount();
        order.deliveryId = event.deliveryId;
        order.deliveryDate = event.deliveryDate;
        order.status = event.statusName;
        order.stepStatusId = event.stepStatusId;
        auto readingUser = m_users.getUserId();
        const QString userId = co_await readingUser;
        if (!emit.isActive())
            co_return;
        order.userId = userId;
        auto sending = addOrderOnce(m_orders, m_apiClient, m_trades, std::move(order));
        const WriteResult result = co_await sending;
        if (!emit.isActive())
            co_return;
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        if (result.outcome == WriteOutcome::Unknown) {
            // It may be stored: the cart and the form stay, and nothing goes out before the
            // branch's orders can say.
            qCWarning(lcTradeWindow).noquote()
                << QStringLiteral("Buyurtma holati noma'lum: ") + failureText(result.failure);
            run(event.onUnknown);
            emit(emit.state().copyWith({.status = TradeStatus::failure}));
            co_return;
        }
        run(event.onSuccess);
        emit(emit.state().copyWith({.status = TradeStatus::waitingSuccess}));
        // The dialog's caller shows the stored order before the cart empties.
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(300));
        co_await pause;
        if (!emit.isActive())
            co_return;
        add(ClearTrade{});
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("Buyurtma yuborilmadi: ") + failureText(failure);
        if (!emit.isActive())
            co_return;
        if (event.onError)
            event.onError(failure);
        emit(emit.state().copyWith({.status = TradeStatus::failure}));
    }
}

ProductTraderDto TradeWindowBloc::resetWaitingProduct(const WaitingProductGetDtoList& line) {
    ProductTraderDto cart;
    cart.name = line.productName;
    cart.productId = line.productId;
    cart.productTypePriceId = line.productTypePriceId;
    cart.type = line.type;
    cart.salePrice = line.salePrice;
    cart.tradedQuantity = line.quantity;
    cart.totalSalePrice = line.totalPrice;
    cart.amount = line.amount;
    cart.subMeasurement = line.subMeasurement;
    cart.subMeasurementValue =
        std::isfinite(line.subMeasurementValue) ? qint64(std::trunc(line.subMeasurementValue)) : 0;
    return cart;
}

void TradeWindowBloc::onResetWaiting(const ResetWaiting& event, Emitter& emit) {
    QList<ProductTraderDto> lines;
    for (const WaitingProductGetDtoList& line : event.waiting.waitingProductGetDtoList)
        lines.append(resetWaitingProduct(line));
    emit(emit.state().copyWith({.selectedProducts = lines}));
}

}  // namespace kavsar::counter
