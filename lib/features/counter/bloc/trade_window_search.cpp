// Products looked up: typed, scanned, in the offline list, and an unknown code linked.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "features/counter/bloc/offline_search_index.h"

#include <QCoroTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>
#include <vector>

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

// The typed search reaches the server at most once per second of typing.
constexpr std::chrono::milliseconds kTypedSearchPause{1000};
const QString kOutOfStock =
    QStringLiteral("Maxsulot tugagan minusga sotolmaysiz. Buni sozlamadan togrilashingiz mumkin.");

bool isSellable(const ProductForTradeModel& product, const BusinessModel& business) {
    return business.saleMinus || isInStock(product);
}

QList<ProductForTradeModel> sellableOf(const QList<ProductForTradeModel>& products, const BusinessModel& business) {
    QList<ProductForTradeModel> sellable;
    for (const ProductForTradeModel& product : products) {
        if (isSellable(product, business))
            sellable.append(product);
    }
    return sellable;
}

ProductForTradeModel unknownProduct(const QString& code) {
    ProductForTradeModel product;
    product.type = QStringLiteral("SINGLE");
    product.name = QStringLiteral("Noma'lum mahsulot");
    product.barcode = code;
    product.amount = 9999;
    return product;
}

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

}  // namespace

void TradeWindowBloc::dropTypedSearch() {
    ++m_typedSearchGeneration;
}

QCoro::Task<void> TradeWindowBloc::onSearchProduct(const SearchProduct& event, Emitter& emit) {
    const quint64 generation = ++m_typedSearchGeneration;
    auto pause = QCoro::sleepFor(kTypedSearchPause);
    co_await pause;
    if (!emit.isActive() || generation != m_typedSearchGeneration)
        co_return;
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch) {
        emit(emit.state().copyWith(
            {.status = TradeStatus::searchFailure, .errorText = QStringLiteral("Branch is not selected.")}));
        co_return;
    }
    emit(emit.state().copyWith({.status = TradeStatus::searchLaoding}));
    try {
        auto searching = m_trades.searchProduct(branch->id, event.query);
        const QList<ProductForTradeModel> found = co_await searching;
        if (!emit.isActive() || generation != m_typedSearchGeneration || !emit.state().branch ||
            emit.state().branch->id != branch->id)
            co_return;
        if (found.isEmpty()) {
            emit(emit.state().copyWith(
                {.status = TradeStatus::searchFailure, .errorText = QStringLiteral("No products found.")}));
            co_return;
        }
        const BusinessModel business = emit.state().businessModel;
        const QList<ProductForTradeModel> sellable = sellableOf(found, business);
        if (sellable.isEmpty()) {
            emit(emit.state().copyWith(
                {.status = TradeStatus::searchFailure,
                 .errorText = business.saleMinus ? QStringLiteral("Maxsulot topilmadi.") : kOutOfStock}));
            co_return;
        }
        emit(emit.state().copyWith({.searchProducts = sellable, .status = TradeStatus::searchSuccess}));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive() || generation != m_typedSearchGeneration || !emit.state().branch ||
            emit.state().branch->id != branch->id)
            co_return;
        try {
            std::rethrow_exception(failure);
        } catch (const NetworkExceptions&) {
            emit(emit.state().copyWith({.status = TradeStatus::searchFailure, .errorText = failureText(failure)}));
        } catch (const NoInternetConnection&) {
            emit(emit.state().copyWith(
                {.status = TradeStatus::searchFailure, .errorText = QStringLiteral("Maxsulot mavjud emas")}));
        } catch (...) {
            emit(withErrorStep(emit.state(), failure));
            emit(emit.state().copyWith(
                {.status = TradeStatus::searchFailure, .errorText = QStringLiteral("An unexpected error occurred.")}));
        }
    }
}

QCoro::Task<void> TradeWindowBloc::onSearchProductByBarcode(const SearchProductByBarcode& event, Emitter& emit) {
    if (event.code.isEmpty())
        co_return;
    dropTypedSearch();
    emit(emit.state().copyWith({.status = TradeStatus::searchLaoding, .errorText = QString()}));
    const ScaleBarcodeParseResult parsed = parseScaleBarcode(event.code);
    qCDebug(lcTradeWindow).noquote() << QStringLiteral("🔎 Qidirilmoqda: ") + parsed.code +
                                            QStringLiteral(" | Miqdor: ") + QString::number(parsed.quantity);
    try {
        const std::optional<BranchModel> branch = emit.state().branch;
        if (!branch)
            throw PlainException(QStringLiteral("Filial tanlanmagan"));
        auto searchProductCall = m_trades.searchProduct(branch->id, parsed.code);
        QList<ProductForTradeModel> found = co_await searchProductCall;
        if (!emit.isActive())
            co_return;
        const QString shortened = withoutLeadingZeros(parsed.code);
        if (found.isEmpty() && parsed.isScale && shortened != parsed.code) {
            auto searchProductCall = m_trades.searchProduct(branch->id, shortened);
            found = co_await searchProductCall;
            if (!emit.isActive())
                co_return;
        }
        if (found.isEmpty() && parsed.code.contains(u'-')) {
            const QString digits = digitsOnly(parsed.code);
            qCDebug(lcTradeWindow).noquote()
                << QStringLiteral("🔎 Asl kod topilmadi, raqamli versiyasi qidirilmoqda: ") + digits;
            auto searchProductCall = m_trades.searchProduct(branch->id, digits);
            found = co_await searchProductCall;
            if (!emit.isActive())
                co_return;
        }
        const QList<ProductForTradeModel> sellable = sellableOf(found, emit.state().businessModel);
        if (!sellable.isEmpty()) {
            const auto matches = std::find_if(sellable.begin(), sellable.end(), [&](const ProductForTradeModel& p) {
                const QStringList codes = p.barcode.split(u',');
                return std::any_of(codes.begin(), codes.end(),
                                   [&](const QString& c) { return barcodeMatches(c, parsed.code, parsed.isScale); });
            });
            const QList<ProductForTradeModel> result =
                matches != sellable.end() ? QList<ProductForTradeModel>{*matches} : sellable;
            emit(emit.state().copyWith({.searchProducts = result,
                                        .status = TradeStatus::searchSuccess,
                                        .errorText = QString(),
                                        .scanSerial = emit.state().scanSerial + 1,
                                        .scanQuantity = parsed.quantity}));
            co_return;
        }
        if (parsed.code.startsWith(QStringLiteral("900"))) {
            add(AddProduct{unknownProduct(parsed.code), parsed.quantity});
            emit(emit.state().copyWith({.status = TradeStatus::initial, .errorText = QString()}));
            co_return;
        }
        emit(emit.state().copyWith({.status = TradeStatus::searchFailure,
                                    .errorText = found.isEmpty()
                                                     ? QStringLiteral("Mahsulot topilmadi (kod: ") + parsed.code + u')'
                                                     : kOutOfStock}));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive())
            co_return;
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("❌ Qidiruvda xatolik: ") + failureText(failure);
        const QString digits = digitsOnly(event.code);
        if (digits.startsWith(QStringLiteral("900"))) {
            add(AddProduct{unknownProduct(digits), 1.0});
            emit(emit.state().copyWith({.status = TradeStatus::initial, .errorText = QString()}));
            co_return;
        }
        emit(emit.state().copyWith({.status = TradeStatus::failure,
                                    .errorText = QStringLiteral("Xatolik yuz berdi yoki mahsulot topilmadi")}));
        emit(withErrorStep(emit.state(), failure));
    }
}

namespace {

bool sameList(const QList<ProductForTradeModel>& a, const QList<ProductForTradeModel>& b) {
    return a.constData() == b.constData() && a.size() == b.size();
}

}  // namespace

// At 100,000 products an index takes some tens of milliseconds to build.
struct TradeWindowBloc::OfflineIndexJob {
    QList<ProductForTradeModel> products;
    QFuture<std::shared_ptr<const OfflineSearchIndex>> index;
};

void TradeWindowBloc::prepareOfflineIndex(const QList<ProductForTradeModel>& products) {
    // The worker only reads the list it shares.
    m_offlineIndexJob = std::make_shared<OfflineIndexJob>(OfflineIndexJob{
        products, QtConcurrent::run([products] { return std::make_shared<const OfflineSearchIndex>(products); })});
}

const OfflineSearchIndex& TradeWindowBloc::offlineIndex(const QList<ProductForTradeModel>& products) {
    if (m_offlineIndex && sameList(m_offlineIndex->products(), products))
        return *m_offlineIndex;
    // Waits only when the first keystroke came before the index was done.
    m_offlineIndex = m_offlineIndexJob && sameList(m_offlineIndexJob->products, products)
                         ? m_offlineIndexJob->index.result()
                         : std::make_shared<const OfflineSearchIndex>(products);
    m_offlineIndexJob.reset();
    return *m_offlineIndex;
}

void TradeWindowBloc::onSearchLocalProduct(const SearchLocalProduct& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!current.isOffline)
        return;
    const QString query = event.query.trimmed().toLower();
    if (query.isEmpty()) {
        emit(current.copyWith({.searchProducts = current.offlineProducts, .status = TradeStatus::initial}));
        return;
    }
    const OfflineSearchIndex& index = offlineIndex(current.offlineProducts);
    std::vector<qsizetype> found =
        index.find(query, current.businessModel.saleMinus ? Sellable::belowStockToo : Sellable::inStockOnly);
    if (found.empty()) {
        emit(current.copyWith({.searchProducts = ProductMatches(),
                               .status = TradeStatus::searchFailure,
                               .errorText = QStringLiteral("Mahsulot topilmadi")}));
        return;
    }
    emit(current.copyWith(
        {.searchProducts = ProductMatches(index.products(), std::move(found)), .status = TradeStatus::searchSuccess}));
}

QCoro::Task<void> TradeWindowBloc::onToggleOfflineMode(const ToggleOfflineMode& event, Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    const quint64 generation = ++m_offlineGeneration;
    if (!event.enabled) {
        emit(emit.state().copyWith({.searchProducts = QList<ProductForTradeModel>(),
                                    .status = TradeStatus::initial,
                                    .isOffline = false,
                                    .offlineProducts = QList<ProductForTradeModel>()}));
        co_return;
    }
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    try {
        auto getAllProductsByBranchCall = m_trades.getAllProductsByBranch(branch->id);
        const QList<ProductForTradeModel> all = co_await getAllProductsByBranchCall;
        if (!emit.isActive() || generation != m_offlineGeneration)
            co_return;
        prepareOfflineIndex(all);
        emit(emit.state().copyWith(
            {.searchProducts = all, .status = TradeStatus::success, .isOffline = true, .offlineProducts = all}));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive() || generation != m_offlineGeneration)
            co_return;
        QString text = QStringLiteral("Kutilmagan xatolik: ") + failureText(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const NoInternetConnection&) {
            text = QStringLiteral("Internet mavjud emas");
        } catch (...) {
        }
        emit(emit.state().copyWith({.status = TradeStatus::failure, .errorText = text, .isOffline = false}));
    }
}

void TradeWindowBloc::onSearchClear(const SearchClear&, Emitter& emit) {
    dropTypedSearch();
    emit(emit.state().copyWith({.searchProducts = QList<ProductForTradeModel>(), .status = TradeStatus::initial}));
}

void TradeWindowBloc::onLinkUnknownProduct(const LinkUnknownProduct& event, Emitter& emit) {
    const TradeWindowState& current = emit.state();
    if (!validIndex(event.index, current.selectedProducts.size()))
        return;
    QList<ProductTraderDto> cart = current.selectedProducts;
    ProductTraderDto line = cart[event.index];
    line.productId = event.product.productId;
    line.productTypePriceId = event.product.productTypePriceId;
    line.name = event.product.name;
    line.type = event.product.type;
    line.barcode = event.product.barcode;
    line.salePrice = event.product.salePrice;
    line.salePriceDollar = event.product.salePriceDollar;
    cart[event.index] = withQuantity(line, line.tradedQuantity, isDollarSale(current));
    emit(withPaidSum(current.copyWith({.selectedProducts = cart, .status = TradeStatus::success})));
}

}  // namespace kavsar::counter
