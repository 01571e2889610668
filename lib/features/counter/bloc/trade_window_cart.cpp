// The cart's lines, their prices and the sale discount, and the cart emptied.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "core/api_client/server_request.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

// Lines of unknown codes carry no product id: they are told apart by their code, so two
// different unknown codes stay two lines.
bool isSameLine(const ProductTraderDto& line, const ProductForTradeModel& product) {
    if (line.productId != product.productId || line.productTypePriceId != product.productTypePriceId)
        return false;
    return !product.productId.isEmpty() || line.barcode.trimmed() == product.barcode.trimmed();
}

QCoro::Task<void> logDeletedLine(ApiClient& client, UserRepository& users, ProductTraderDto line,
                                 std::optional<QString> branchId, double price) {
    try {
        auto getUserBusinessIdCall = users.getUserBusinessId();
        const QString businessId = co_await getUserBusinessIdCall;
        boost::json::object body;
        toolkit::json::put(body, "productId", line.productId);
        toolkit::json::put(body, "productName", line.name);
        toolkit::json::put(body, "barcode", line.barcode);
        toolkit::json::put(body, "businessId", businessId);
        toolkit::json::put(body, "branchId", branchId);
        toolkit::json::put(body, "price", price);
        toolkit::json::put(body, "quantity", line.tradedQuantity);
        toolkit::json::put(body, "totalSum", roundMoney(price * line.tradedQuantity));
        qCDebug(lcTradeWindow).noquote() << QStringLiteral("➡️ BACKENDGA YUBORILAYOTGAN MA'LUMOT: ") +
                                                QString::fromStdString(toolkit::json::toText(body));
        // A refusal is no record written; the body is not read.
        auto sendCall = sendRequest(client, ServerRequest::post(QStringLiteral("/trade-logs/deleted-product"),
                                                                boost::json::value(body), Accepts::anySuccessStatus()));
        const ServerAnswer answer = co_await sendCall;
        qCDebug(lcTradeWindow).noquote() << QStringLiteral("✅ O'chirilgan mahsulot bazaga yozildi: ") + line.name
                                         << answer.status();
    } catch (const std::exception& error) {
        qCWarning(lcTradeWindow).noquote()
            << QStringLiteral("❌ O'chirilgan mahsulotni qayd etishda xatolik: ") + QString::fromUtf8(error.what());
    }
}

}  // namespace

void TradeWindowBloc::onAddProduct(const AddProduct& event, Emitter& emit) {
    const double quantity = event.quantity.value_or(1.0);
    if (!std::isfinite(quantity) || quantity <= 0)
        return;
    const TradeWindowState& current = emit.state();
    const bool dollarSale = isDollarSale(current);
    const bool wholesale = current.priceType == PriceType::wholesale;
    QList<ProductTraderDto> cart = current.selectedProducts;
    const auto existing = std::find_if(cart.begin(), cart.end(),
                                       [&](const ProductTraderDto& line) { return isSameLine(line, event.product); });
    if (existing == cart.end()) {
        const ProductForTradeModel& product = event.product;
        ProductTraderDto line;
        line.name = product.name;
        line.productId = product.productId;
        line.productTypePriceId = product.productTypePriceId;
        line.type = product.type;
        line.barcode = product.barcode;
        line.buyPrice = product.buyPrice;
        line.buyPriceDollar = product.buyPriceDollar;
        line.grossPrice = product.grossPrice;
        line.grossPriceDollar = product.grossPriceDollar;
        line.selectMeasurement = product.measurementName;
        line.salePrice = wholesale ? product.grossPrice : product.salePrice;
        line.salePriceDollar = wholesale ? product.grossPriceDollar : product.salePriceDollar;
        line.amount = product.amount - quantity;
        qCDebug(lcTradeWindow) << "[DEBUG ADD] Yangi mahsulot qo'shilyapti | Optom:" << wholesale;
        cart.append(withQuantity(line, quantity, dollarSale));
    } else {
        ProductTraderDto line = withQuantity(*existing, existing->tradedQuantity + quantity, dollarSale);
        line.amount -= quantity;
        qCDebug(lcTradeWindow) << "[DEBUG ADD] Mavjud mahsulot yangilanyapti:" << line.tradedQuantity;
        *existing = line;
    }
    emit(withPaidSum(current.copyWith({.selectedProducts = cart, .status = TradeStatus::initial})));
}

void TradeWindowBloc::onUpdateCount(const UpdateCount& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.selectedProducts.size()) || !std::isfinite(event.quantity) ||
        event.quantity < 0)
        return;
    QList<ProductTraderDto> cart = current.selectedProducts;
    ProductTraderDto line = cart[event.index];
    // The line's stock is what is left once its quantity is sold, as adding keeps it: a
    // quantity set anew leaves the rest of the stock, not what the first pieces left.
    line.amount -= event.quantity - line.tradedQuantity;
    cart[event.index] = withQuantity(line, event.quantity, isDollarSale(current));
    emit(withPaidSum(current.copyWith({.selectedProducts = cart})));
}

void TradeWindowBloc::onChangeProductPrice(const ChangeProductPrice& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.selectedProducts.size()) || !std::isfinite(event.price) || event.price < 0)
        return;
    QList<ProductTraderDto> cart = current.selectedProducts;
    ProductTraderDto line = cart[event.index];
    if (event.isDollar)
        line.salePriceDollar = event.price;
    else
        line.salePrice = event.price;
    cart[event.index] = withQuantity(line, line.tradedQuantity, isDollarSale(current));
    emit(withPaidSum(current.copyWith({.selectedProducts = cart})));
}

void TradeWindowBloc::onChangePriceType(const ChangePriceType& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    const PriceType type = event.priceType == QStringLiteral("wholesale") ? PriceType::wholesale : PriceType::retail;
    // The price list decides the price of products added from now on; lines in the cart
    // keep the unit price they were sold at.
    QList<ProductTraderDto> cart = current.selectedProducts;
    for (ProductTraderDto& line : cart)
        line = withQuantity(line, line.tradedQuantity, isDollarSale(current));
    emit(withPaidSum(current.copyWith({.selectedProducts = cart, .priceType = type})));
}

void TradeWindowBloc::startDeletedLineLog(ProductTraderDto line, std::optional<QString> branchId, double price) {
    logDeletedLine(m_apiClient, m_users, std::move(line), std::move(branchId), price);
}

void TradeWindowBloc::onRemoveProduct(const RemoveProduct& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.selectedProducts.size()))
        return;
    const ProductTraderDto& line = current.selectedProducts[event.index];
    startDeletedLineLog(line, current.branch ? std::optional<QString>(current.branch->id) : std::nullopt,
                        unitPriceOf(line, isDollarSale(current)));
    QList<ProductTraderDto> cart = current.selectedProducts;
    cart.removeAt(event.index);
    emit(withPaidSum(current.copyWith({.selectedProducts = cart})));
}

void TradeWindowBloc::onApplyDiscount(const ApplyDiscount& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    const double total = current.totalSum();
    if (total <= 0 || !std::isfinite(event.value))
        return;
    const double percent =
        std::clamp(event.isPercent ? event.value : event.value / total * 100.0, 0.0, saleDiscountLimit(current.branch));
    TradeUploadModel request = current.tradeUploadModel;
    request.discountPercent = percent;
    emit(current.copyWith({.tradeUploadModel = request}));
}

void TradeWindowBloc::onClearTrade(const ClearTrade&, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    TradeWindowState next;
    next.branches = current.branches;
    next.branch = current.branch;
    next.payMethods = current.payMethods;
    next.payStatuses = current.payStatuses;
    next.products = current.products;
    next.customers = current.customers;
    next.tradeUploadModel = emptyRequestKeepingCurrency(current.tradeUploadModel);
    next.categories = current.categories;
    next.businessModel = current.businessModel;
    next.backing = false;
    next.exchangeRate = current.exchangeRate;
    next.traders = current.traders;
    next.heldTrades = sales::HeldTradesStorage::instance().trades();
    next.priceType = current.priceType;
    next.isOffline = current.isOffline;
    next.offlineProducts = current.offlineProducts;
    next.scanSerial = current.scanSerial;
    next.receiptFailures = current.receiptFailures;
    next.receiptFailure = current.receiptFailure;
    emit(std::move(next));
    add(CheckCashboxStatus{});
}

}  // namespace kavsar::counter
