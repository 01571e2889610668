// The counter loaded and its branch, customer, seller, rate and receipt choice changed.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "core/api_client/exceptions/plain_exception.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

template <typename T>
QCoro::Task<T> orFallback(QCoro::Task<T> task, T fallback) {
    T value = std::move(fallback);
    try {
        value = co_await std::move(task);
    } catch (const std::exception& error) {
        qCDebug(lcTradeWindow).noquote() << QStringLiteral("fallback used: ") + QString::fromUtf8(error.what());
    }
    co_return value;
}

}  // namespace

QCoro::Task<QStringList> TradeWindowBloc::loadScalePrefixes(QString branchId, QString businessId) {
    if (branchId.isEmpty() || businessId.isEmpty())
        co_return QStringList();
    QStringList raw;
    try {
        auto getScalesCall = m_scales.getScales(businessId, branchId);
        const QList<settings::ScaleModel> scales = co_await getScalesCall;
        for (const settings::ScaleModel& scale : scales)
            raw.append(scale.prefix);
    } catch (const std::exception& error) {
        qCWarning(lcTradeWindow).noquote()
            << QStringLiteral("Tarozi prefixlarini yuklab bo'lmadi: ") + QString::fromUtf8(error.what());
        co_return QStringList();
    }
    co_return normalizeScalePrefixes(raw);
}

QCoro::Task<void> TradeWindowBloc::onDataLoaded(const DataLoaded&, Emitter& emit) {
    const quint64 generation = ++m_loadGeneration;
    emit(emit.state().copyWith({.status = TradeStatus::loading, .errorText = QString()}));
    try {
        auto getDollarCall = m_trades.getDollar();
        const double rate = co_await getDollarCall;
        if (!emit.isActive() || generation != m_loadGeneration)
            co_return;
        // A rate of 0 or less would turn every dollar share into infinity or NaN.
        if (!std::isfinite(rate) || rate <= 0)
            throw PlainException(QStringLiteral("dollar kursi noto'g'ri (") + QString::number(rate) + u')');
        auto getUserBranchesCall = m_users.getUserBranches();
        const QList<BranchModel> branches = co_await getUserBranchesCall;
        if (!emit.isActive() || generation != m_loadGeneration)
            co_return;
        if (branches.isEmpty()) {
            emit(emit.state().copyWith(
                {.status = TradeStatus::failure, .errorText = QStringLiteral("Filiallar topilmadi")}));
            co_return;
        }
        // A kept sale goes on on its own branch, whose stock its lines count.
        const auto keptBranch = std::find_if(branches.begin(), branches.end(),
                                             [this](const BranchModel& branch) { return branch.id == m_keptBranchId; });
        const BranchModel first = keptBranch != branches.end() ? *keptBranch : branches.first();

        auto businessRead = orFallback(m_trades.getBusinessInfo(), BusinessModel());
        auto payMethodsRead = orFallback(m_trades.getPaymethods(), QList<PayMethodModel>());
        auto categoriesRead = orFallback(m_products.getCategories(), QList<CategoryModel>());
        auto payStatusesRead = orFallback(m_trades.getAllPaystatus(), QList<PaymentStatusModel>());
        auto productsRead = orFallback(m_trades.fetchProductsForTrade(first.id), QList<ProductForTradeModel>());
        auto tradersRead = orFallback(m_users.getTradersByBranch(first.id), QList<UserModel>());
        const BusinessModel business = co_await std::move(businessRead);
        const QList<PayMethodModel> payMethods = co_await std::move(payMethodsRead);
        const QList<CategoryModel> categories = co_await std::move(categoriesRead);
        const QList<PaymentStatusModel> payStatuses = co_await std::move(payStatusesRead);
        QList<ProductForTradeModel> products = co_await std::move(productsRead);
        QList<UserModel> traders = co_await std::move(tradersRead);
        if (!emit.isActive() || generation != m_loadGeneration)
            co_return;
        const QString note =
            products.isEmpty() ? QStringLiteral("Mahsulotlar yuklanmadi, lekin tizim tayyor.") : QString();

        // What a finished load shows on either path; a reopened sale adds its own lines to it.
        const auto loadedChanges = [&](const BranchModel& branch) {
            return TradeWindowState::Changes{
                .branches = branches,
                .branch = std::optional<BranchModel>(branch),
                .payMethods = payMethods,
                .payStatuses = payStatuses,
                .products = products,
                .categories = categories,
                .businessModel = business,
                .status = TradeStatus::success,
                .errorText = note,
                .exchangeRate = rate,
                .traders = traders,
            };
        };

        const std::optional<QString> tradeId = emit.state().tradeId;
        if (tradeId) {
            auto getTradeByIdCall = m_trades.getTradeById(*tradeId);
            const TradeInfoModel sale = co_await getTradeByIdCall;
            if (!emit.isActive() || generation != m_loadGeneration)
                co_return;
            const BranchModel saleBranch = sale.trade.branch.id.isEmpty() ? first : sale.trade.branch;
            if (saleBranch.id != first.id) {
                auto saleProductsRead =
                    orFallback(m_trades.fetchProductsForTrade(saleBranch.id), QList<ProductForTradeModel>());
                auto saleTradersRead = orFallback(m_users.getTradersByBranch(saleBranch.id), QList<UserModel>());
                products = co_await std::move(saleProductsRead);
                traders = co_await std::move(saleTradersRead);
            }
            auto loadScalePrefixesCall = loadScalePrefixes(saleBranch.id, business.id);
            const QStringList prefixes = co_await loadScalePrefixesCall;
            if (!emit.isActive() || generation != m_loadGeneration)
                co_return;
            m_scalePrefixes = prefixes;

            const QList<PaymentUploadModel> payments = sale.getPaymentUploadModels();
            QList<PayMethodModel> rowMethods;
            for (const PaymentUploadModel& payment : payments) {
                const PayMethodModel* known = payMethodOf(payMethods, payment.paymentMethodId);
                rowMethods.append(known ? *known : PayMethodModel{payment.paymentMethodId, payment.paymentType, false});
            }
            const auto seller = std::find_if(traders.begin(), traders.end(),
                                             [&](const UserModel& user) { return user.id == sale.trade.trader.id; });
            UserModel trader;
            if (seller != traders.end()) {
                trader = *seller;
            } else {
                trader.id = sale.trade.trader.id;
                trader.firstName = sale.trade.trader.firstName;
                trader.lastName = sale.trade.trader.lastName;
                trader.username = sale.trade.trader.username;
            }
            TradeWindowState::Changes reopened = loadedChanges(saleBranch);
            reopened.manyPayMethods = rowMethods;
            reopened.customer = sale.trade.customer;
            reopened.tradeUploadModel = sale.getTradeUploadModel();
            reopened.selectedProducts = sale.getProductTraderDto();
            reopened.manyPayments = payments;
            reopened.invoice = sale.trade.invoice.value_or(emit.state().invoice);
            reopened.selectedTrader = std::optional<UserModel>(trader);
            emit(emit.state().copyWith(reopened));
            co_return;
        }

        auto loadScalePrefixesCall = loadScalePrefixes(first.id, business.id);
        const QStringList prefixes = co_await loadScalePrefixesCall;
        if (!emit.isActive() || generation != m_loadGeneration)
            co_return;
        m_scalePrefixes = prefixes;
        emit(emit.state().copyWith(loadedChanges(first)));
        add(CheckCashboxStatus{});
        const std::optional<TradeSettingModel> settings = first.tradeSetting;
        qCInfo(lcTradeWindow).noquote() << QStringLiteral("✅ Trade Window Ready. Filial: ") + first.name;
        qCInfo(lcTradeWindow).noquote() << QStringLiteral("🛠 Sozlamalar: activeDiscount=")
                                        << (settings && settings->activeDiscount) << QStringLiteral(", maxPercent=")
                                        << (settings ? settings->maxDiscountPercent : 0.0);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive() || generation != m_loadGeneration)
            co_return;
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("❌ DataLoaded Critical Error: ") + failureText(failure);
        emit(emit.state().copyWith(
            {.status = TradeStatus::failure,
             .errorText = QStringLiteral("Ma'lumot yuklashda xatolik: ") + failureText(failure)}));
        if (!emit.state().tradeId)
            add(CheckCashboxStatus{});
    }
}

QCoro::Task<void> TradeWindowBloc::onBranchChanged(const BranchChanged& event, Emitter& emit) {
    const quint64 generation = ++m_loadGeneration;
    add(ClearTrade{});
    emit(emit.state().copyWith({
        .branch = std::optional<BranchModel>(event.branch),
        .products = QList<ProductForTradeModel>(),
        .customers = QList<CustomerTradeModel>(),
        .customer = std::optional<CustomerTradeModel>(),
        .status = TradeStatus::loading,
        .errorText = QString(),
        .traders = QList<UserModel>(),
        .selectedTrader = std::optional<UserModel>(),
    }));
    const QString businessId = emit.state().businessModel.id;
    auto productsRead = m_trades.fetchProductsForTrade(event.branch.id);
    auto tradersRead = orFallback(m_users.getTradersByBranch(event.branch.id), QList<UserModel>());
    auto prefixesRead = loadScalePrefixes(event.branch.id, businessId);
    QList<ProductForTradeModel> products;
    std::exception_ptr productFailure;
    try {
        products = co_await std::move(productsRead);
    } catch (...) {
        productFailure = std::current_exception();
    }
    const QList<UserModel> traders = co_await std::move(tradersRead);
    const QStringList prefixes = co_await std::move(prefixesRead);
    // A newer branch change (or load) owns the state now; this branch's answers are stale.
    if (!emit.isActive() || generation != m_loadGeneration)
        co_return;
    add(CheckCashboxStatus{});
    if (!productFailure) {
        m_scalePrefixes = prefixes;
        emit(emit.state().copyWith(
            {.products = products, .status = TradeStatus::success, .errorText = QString(), .traders = traders}));
        add(SearchCustomers{});
        co_return;
    }
    m_scalePrefixes = prefixes;
    bool notFound = false;
    try {
        std::rethrow_exception(productFailure);
    } catch (const NetworkExceptions& error) {
        notFound = error.statusCode() == 0;
    } catch (...) {
    }
    if (notFound) {
        qCWarning(lcTradeWindow).noquote()
            << QStringLiteral("BranchChanged: statusCode 0 detected, error: ") + failureText(productFailure);
        emit(emit.state().copyWith({.products = QList<ProductForTradeModel>(),
                                    .statusCode = 0,
                                    .status = TradeStatus::failure,
                                    .errorText = QStringLiteral("Mahsulot topilmadi"),
                                    .traders = traders}));
        co_return;
    }
    qCWarning(lcTradeWindow).noquote() << QStringLiteral("BranchChanged: Other error - ") + failureText(productFailure);
    emit(emit.state().copyWith({.status = TradeStatus::failure, .errorText = failureText(productFailure)}));
}

QCoro::Task<void> TradeWindowBloc::onSearchCustomers(const SearchCustomers&, Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    emit(emit.state().copyWith({.status = TradeStatus::searchLaoding}));
    try {
        auto fetchCustomersForTradeCall = m_customers.fetchCustomersForTrade(branch->id);
        const QList<CustomerTradeModel> customers = co_await fetchCustomersForTradeCall;
        if (!emit.isActive() || !emit.state().branch || emit.state().branch->id != branch->id)
            co_return;
        emit(emit.state().copyWith({.customers = customers, .status = TradeStatus::searchSuccess}));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive() || !emit.state().branch || emit.state().branch->id != branch->id)
            co_return;
        emit(withErrorStep(emit.state(), failure, TradeStatus::searchFailure));
    }
}

QCoro::Task<void> TradeWindowBloc::onCustomerChanged(const CustomerChanged& event, Emitter& emit) {
    const quint64 generation = ++m_customerGeneration;
    qCDebug(lcTradeWindow) << "TradeWindowBloc: CustomerChanged event fired";
    if (event.customer) {
        qCDebug(lcTradeWindow).noquote() << QStringLiteral("Setting customer from event: ") + event.customer->name;
        emit(emit.state().copyWith({.customer = event.customer}));
        co_return;
    }
    if (!event.customerId || event.customerId->isEmpty()) {
        qCDebug(lcTradeWindow) << "TradeWindowBloc: No customer or customerId in event";
        emit(emit.state().copyWith({.customer = std::optional<CustomerTradeModel>()}));
        co_return;
    }
    try {
        auto getCustomerByIdCall = m_customers.getCustomerById(*event.customerId);
        const AddCustomerModel found = co_await getCustomerByIdCall;
        if (!emit.isActive() || generation != m_customerGeneration)
            co_return;
        const CustomerTradeModel customer = found.toCustomerTradeModel();
        qCDebug(lcTradeWindow).noquote() << QStringLiteral("Fetched customer: ") + customer.name;
        emit(emit.state().copyWith({.customer = std::optional<CustomerTradeModel>(customer)}));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive() || generation != m_customerGeneration)
            co_return;
        qCWarning(lcTradeWindow).noquote()
            << QStringLiteral("TradeWindowBloc: Failed to load customer by id: ") + failureText(failure);
        emit(emit.state().copyWith({.errorText = failureText(failure)}));
    }
}

void TradeWindowBloc::onTraderChanged(const TraderChanged& event, Emitter& emit) {
    qCDebug(lcTradeWindow).noquote() << QStringLiteral("Trader changed to: ") +
                                            (event.trader ? event.trader->firstName : QString());
    emit(emit.state().copyWith({.selectedTrader = event.trader}));
}

namespace {

// A price is set in one currency and the other is derived from it at the rate: a som price's
// dollars unrounded (a line of many pieces is priced from them), a dollar price's so'm to the
// tiyin.
void deriveAtRate(double& som, double& dollars, bool inDollars, double rate) {
    if (inDollars)
        som = roundMoney(dollars * rate);
    else
        dollars = som / rate;
}

ProductForTradeModel pricedAtRate(ProductForTradeModel product, double rate) {
    deriveAtRate(product.salePrice, product.salePriceDollar, product.saleDollar, rate);
    deriveAtRate(product.buyPrice, product.buyPriceDollar, product.buyDollar, rate);
    deriveAtRate(product.grossPrice, product.grossPriceDollar, product.saleDollar, rate);
    return product;
}

QList<ProductForTradeModel> pricedAtRate(QList<ProductForTradeModel> products, double rate) {
    for (ProductForTradeModel& product : products)
        product = pricedAtRate(std::move(product), rate);
    return products;
}

}  // namespace

// Every figure converted from now on uses the new rate: the shelf's derived prices, the
// cart's lines (a typed price kept in the currency of its product) and the payments.
void TradeWindowBloc::onExchangeRateChanged(const ExchangeRateChanged& event, Emitter& emit) {
    const double rate = event.rate;
    const TradeWindowState& current = emit.state();
    if (!std::isfinite(rate) || rate <= 0 || rate == current.exchangeRate)
        return;
    QList<ProductTraderDto> cart = current.selectedProducts;
    const bool dollarSale = isDollarSale(current);
    for (ProductTraderDto& line : cart) {
        const auto product = std::find_if(current.products.begin(), current.products.end(),
                                          [&](const ProductForTradeModel& p) { return p.productId == line.productId; });
        const bool saleInDollars = product != current.products.end() && product->saleDollar;
        const bool buyInDollars = product != current.products.end() && product->buyDollar;
        deriveAtRate(line.salePrice, line.salePriceDollar, saleInDollars, rate);
        deriveAtRate(line.buyPrice, line.buyPriceDollar, buyInDollars, rate);
        deriveAtRate(line.grossPrice, line.grossPriceDollar, saleInDollars, rate);
        line = withQuantity(line, line.tradedQuantity, dollarSale);
    }
    emit(current.copyWith({.products = pricedAtRate(current.products, rate),
                           .searchProducts = pricedAtRate(current.searchProducts.toList(), rate),
                           .selectedProducts = cart,
                           .exchangeRate = rate,
                           .offlineProducts = pricedAtRate(current.offlineProducts, rate)}));
    if (!emit.state().offlineProducts.isEmpty())
        prepareOfflineIndex(emit.state().offlineProducts);
}

void TradeWindowBloc::onReceiptNotPrinted(const ReceiptNotPrinted& event, Emitter& emit) {
    emit(emit.state().copyWith({.receiptFailures = emit.state().receiptFailures + 1, .receiptFailure = event.failure}));
}

void TradeWindowBloc::onTogglePrintReceipt(const TogglePrintReceipt& event, Emitter& emit) {
    emit(emit.state().copyWith({.printReceipt = event.value}));
}

void TradeWindowBloc::onClearError(const ClearError&, Emitter& emit) {
    qCDebug(lcTradeWindow) << "ClearError: Clearing error state";
    emit(emit.state().copyWith({.status = TradeStatus::initial, .errorText = QString()}));
}

}  // namespace kavsar::counter
