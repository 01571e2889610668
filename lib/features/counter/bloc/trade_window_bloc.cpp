#include "features/counter/bloc/trade_window_bloc.h"

#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repository_failures.h"
#include "core/repositories/trade_payment_once.h"
#include "features/counter/bloc/cashbox_service.h"
#include "features/counter/bloc/offline_search_index.h"
#include "features/orders/waiting/waiting_service.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kavsar::counter {

namespace {

Q_LOGGING_CATEGORY(lcTradeWindow, "kavsar.trade.window")

const QString kNoInternet = QStringLiteral("Malumot mavjud emas");
// The typed search reaches the server at most once per second of typing.
constexpr std::chrono::milliseconds kTypedSearchPause{1000};
const QString kOutOfStock =
    QStringLiteral("Maxsulot tugagan minusga sotolmaysiz. Buni sozlamadan togrilashingiz mumkin.");

// The text form of a failure, for the texts that end with it. Type names and readers' texts
// go to the log; what is left for the text is what the server said, else a plain phrase.
QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryFailure& error) {
        return failureText(error.caught());
    } catch (const RefusedAnswer& error) {
        return failureReason(error).value_or(QString());
    } catch (const NetworkExceptions& error) {
        logFailure(QStringLiteral("counter"), error);
        return failureReason(error).value_or(QStringLiteral("Server bilan aloqa yo‘q"));
    } catch (const NoInternetConnection&) {
        return kavsar::failureText(kNoInternet, failure);
    } catch (const TradeBackendFailure& error) {
        return error.message();
    } catch (const PlainException& error) {
        return error.message();
    } catch (const TradePaymentRefused&) {
        return QStringLiteral("To'lovni saqlab bo'lmadi");
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("counter"), error);
        return failureReason(error).value_or(QStringLiteral("Xatolik yuz berdi"));
    } catch (...) {
        return QStringLiteral("Xatolik yuz berdi");
    }
}

// The shared error step of the counter: network failures publish `networkStatus` with
// "Xatolik yuz berdi" and the server's message or the status, a missing connection its
// phrase, anything else a bare failure.
TradeWindowState withErrorStep(TradeWindowState next, std::exception_ptr failure,
                               TradeStatus networkStatus = TradeStatus::failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkExceptions& error) {
        next.status = networkStatus;
        // Status 0 is the server's "no such product", told in the message; for any other the
        // client's own name of the status goes to the log, the user reads the server's reason.
        next.errorText =
            error.statusCode() == 0 ? error.message() : QStringLiteral("Xatolik yuz berdi: ") + shownReason(failure);
    } catch (const NoInternetConnection&) {
        next.status = TradeStatus::failure;
        next.errorText = kavsar::failureText(kNoInternet, failure);
    } catch (...) {
        next.status = TradeStatus::failure;
    }
    return next;
}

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

bool isDollarSale(const TradeWindowState& state) {
    return state.tradeUploadModel.dollarTrade;
}

// The one price a line is counted with: its unit price in the sale's currency. It is set
// from the price list when the product enters the cart and changed only by the seller, so
// the line total shown is always quantity x the unit price sent.
double unitPriceOf(const ProductTraderDto& line, bool dollarSale) {
    return dollarSale ? line.salePriceDollar : line.salePrice;
}

ProductTraderDto withQuantity(ProductTraderDto line, double quantity, bool dollarSale) {
    line.tradedQuantity = quantity;
    line.totalSalePrice = roundMoney(quantity * unitPriceOf(line, dollarSale));
    return line;
}

// The sale request follows the cart: its total and balance are those of the state.
TradeWindowState withPaidSum(TradeWindowState state) {
    state.tradeUploadModel.totalSum = state.totalSum();
    state.tradeUploadModel.debdSum = state.totalDebt();
    return state;
}

// Lines of unknown codes carry no product id: they are told apart by their code, so two
// different unknown codes stay two lines.
bool isSameLine(const ProductTraderDto& line, const ProductForTradeModel& product) {
    if (line.productId != product.productId || line.productTypePriceId != product.productTypePriceId)
        return false;
    return !product.productId.isEmpty() || line.barcode.trimmed() == product.barcode.trimmed();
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

// The method of that id among `methods`; none when there is no such method.
const PayMethodModel* payMethodOf(const QList<PayMethodModel>& methods, const QString& id) {
    const auto found =
        std::find_if(methods.begin(), methods.end(), [&](const PayMethodModel& m) { return m.id == id; });
    return found == methods.end() ? nullptr : &*found;
}

bool validIndex(qsizetype index, qsizetype size) {
    return index >= 0 && index < size;
}

QString decimalText(double value) {
    return QString::fromStdString(toolkit::json::toText(boost::json::value(value)));
}

QString isoLocal(const QDateTime& moment) {
    return moment.toString(Qt::ISODateWithMs);
}

sales::HeldTradeModel holdOf(const TradeWindowState& state, const QDateTime& moment) {
    return sales::HeldTradeModel{QString::number(moment.toMSecsSinceEpoch()),
                                 state.customer,
                                 state.selectedProducts,
                                 moment,
                                 state.totalSum(),
                                 isDollarSale(state)};
}

// A payment row as the sale records define it: "paidSum" in som and "paidSumDollar" in
// dollars, a dollar payment carrying its dollars alone (as stored sales come back). The
// counter holds every row in the sale's currency, so a row typed in the other currency is
// turned back at the sale's rate.
PaymentUploadModel paymentToSend(PaymentUploadModel row, bool dollarSale, double rate) {
    const double inSaleCurrency = row.paidSum;
    if (row.isDollar) {
        row.paidSumDollar = dollarSale ? inSaleCurrency : roundMoney(inSaleCurrency / rate);
        row.paidSum = 0.0;
    } else {
        row.paidSum = dollarSale ? roundMoney(inSaleCurrency * rate) : inSaleCurrency;
        row.paidSumDollar = 0.0;
    }
    return row;
}

TradeUploadModel emptyRequestKeepingCurrency(const TradeUploadModel& current) {
    TradeUploadModel request = emptyTradeUploadModel();
    request.dollarTrade = current.dollarTrade;
    request.dollar = current.dollar;
    return request;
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

// A receipt that did not print is told through `failed`: the printer not reached, the sale
// not read back, the receipt not made.
QCoro::Task<void> printTradeReceipt(TradeRepository& trades, ApiClient& client, sales::TradeReceiptPrinter printer,
                                    QString tradeId, TradeUploadModel sale,
                                    std::function<void(std::exception_ptr)> failed) {
    auto info = std::make_unique<sales::TradeInfoBloc>(trades);
    info->add(sales::TradeInfoLaoded{tradeId});
    while (std::holds_alternative<sales::TradeInfoInitial>(info->state()) ||
           std::holds_alternative<sales::TradeInfoLaoding>(info->state())) {
        auto stateChangeCall = qCoro(info.get(), &toolkit::bloc::BlocBase::stateChanged);
        co_await stateChangeCall;
    }
    if (const auto* failure = std::get_if<sales::TradeInfoFailure>(&info->state())) {
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("Chek uchun savdo o'qilmadi: ") + failure->text;
        failed(std::make_exception_ptr(std::runtime_error(failure->text.toStdString())));
        co_return;
    }
    info.reset();
    try {
        auto printerCall = printer(tradeId, client, std::move(sale));
        co_await printerCall;
    } catch (const std::exception& error) {
        // The full failure goes to the log; the page puts the printer's and the receipt's own
        // words in the user's language when it tells them.
        logFailure(QStringLiteral("Chek chiqarilmadi"), error);
        failed(std::current_exception());
    }
}

}  // namespace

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

// --- loading, branch, customer, seller --------------------------------------------------------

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

// --- product lookup ---------------------------------------------------------------------------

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

// At 100,000 products an index takes about a tenth of a second to build.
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

// --- cart -----------------------------------------------------------------------------------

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

// --- payments ---------------------------------------------------------------------------------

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

// --- checkout ---------------------------------------------------------------------------------

PaymentStatusModel TradeWindowBloc::getTradesStatus(const TradeUploadModel& sale) const {
    const double paid = roundMoney(sale.paidSum);
    const double debt = roundMoney(sale.debtSum);
    const QString name = paid == 0   ? QStringLiteral("TOLANMAGAN")
                         : debt != 0 ? QStringLiteral("QISMAN_TOLANGAN")
                                     : QStringLiteral("TOLANGAN");
    for (const PaymentStatusModel& status : state().payStatuses) {
        if (status.status == name)
            return status;
    }
    throw std::runtime_error("pay status " + name.toStdString() + " is not among the server's statuses");
}

QList<ProductTraderDto> TradeWindowBloc::updateProductQuantities(const QList<ProductTraderDto>& loadedLines,
                                                                 const QList<ProductTraderDto>& cartLines) {
    QList<ProductTraderDto> lines;
    lines.reserve(cartLines.size());
    for (const ProductTraderDto& cartLine : cartLines) {
        const auto loaded = std::find_if(loadedLines.begin(), loadedLines.end(), [&](const ProductTraderDto& line) {
            return line.productId == cartLine.productId;
        });
        ProductTraderDto line = loaded != loadedLines.end() ? *loaded : cartLine;
        line.tradedQuantity = cartLine.tradedQuantity;
        lines.append(line);
    }
    return lines;
}

namespace {

// The same sale, whenever it is dated and however it is paid: its branch, seller, customer,
// currency, lines and total.
QString saleIdentity(const TradeUploadModel& sale) {
    boost::json::array lines;
    for (const ProductTraderDto& line : sale.productTraderDto)
        lines.push_back(line.toJson());
    const boost::json::object identity{{"branchId", toolkit::json::toJsonString(sale.branchId)},
                                       {"userId", toolkit::json::toJsonString(sale.userId)},
                                       {"customerId", toolkit::json::toJsonString(sale.customerId)},
                                       {"dollarTrade", sale.dollarTrade},
                                       {"totalSum", sale.totalSum},
                                       {"lines", std::move(lines)}};
    return QString::fromStdString(toolkit::json::toText(identity));
}

// POST trade; the new sale's id, empty when the answer names none.
QCoro::Task<QString> postSale(TradeRepository& trades, TradeUploadModel request) {
    const boost::json::object answer = co_await trades.addTrade(std::move(request));
    const boost::json::value* object = objectIn(&answer);
    if (!object || !object->is_object())
        throw std::runtime_error("the answer to a new sale holds no record");
    const QString tradeId = toolkit::json::Reader(*object).anyAsText("tradeId");
    co_return tradeId;
}

}  // namespace

void TradeWindowBloc::startReceipt(QString tradeId, TradeUploadModel sale) {
    if (!m_receiptPrinter) {
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("Chek printeri sozlanmagan, savdo: ") + tradeId;
        return;
    }
    const QPointer<TradeWindowBloc> self(this);
    printTradeReceipt(m_trades, m_apiClient, m_receiptPrinter, std::move(tradeId), std::move(sale),
                      [self](std::exception_ptr failure) {
                          if (self)
                              self->add(ReceiptNotPrinted{std::move(failure)});
                      });
}

QCoro::Task<void> TradeWindowBloc::finishSale(QString tradeId, SentSale sale, Emitter& emit) {
    if (tradeId.isEmpty())
        qCWarning(lcTradeWindow) << "the accepted sale has no tradeId: no receipt";
    else if (sale.printReceipt)
        startReceipt(tradeId, sale.request);
    emit(emit.state().copyWith({.status = TradeStatus::submitSuccess}));

    QString bookingFailure;
    if (sale.booking) {
        CustomerRepaymentModel booking = *sale.booking;
        booking.payDate = isoLocal(now());
        CustomerRepository& customers = m_customers;
        const QString customerId = sale.customerId;
        auto bookingCall = m_bookings.sendWhole(
            CustomerRepository::repaymentIdentity(customerId, booking),
            [&customers, customerId, booking]() -> QCoro::Task<QString> {
                const bool booked = co_await customers.addCustomerRepayment(customerId, booking);
                if (!booked)
                    throw PlainException(QStringLiteral("server qabul qilmadi"));
                co_return QString();
            },
            [&customers, customerId, booking](qint64 sentAtMs) -> FindWrite {
                return [&customers, customerId, booking, sentAtMs] {
                    return customers.findLostRepayment(customerId, booking, sentAtMs);
                };
            });
        const WriteResult booked = co_await bookingCall;
        if (!emit.isActive())
            co_return;
        if (booked.outcome == WriteOutcome::Unknown) {
            add(ClearTrade{});
            qCWarning(lcTradeWindow) << "the customer's debt may or may not be written";
            emit(emit.state().copyWith(
                {.status = TradeStatus::failure, .errorText = QString::fromLatin1(kFollowUpUnknownKey)}));
            co_return;
        }
        if (booked.outcome == WriteOutcome::Failed)
            bookingFailure = failureText(booked.failure);
    }
    add(ClearTrade{});
    // The sale stands; the seller must know that the customer's debt was not written.
    if (!bookingFailure.isEmpty()) {
        const QString text = QStringLiteral("Qarzni yozishda xatolik: ") + bookingFailure;
        qCWarning(lcTradeWindow).noquote() << text;
        emit(emit.state().copyWith({.status = TradeStatus::failure, .errorText = text}));
    }
}

QCoro::Task<void> TradeWindowBloc::onManyPaymentsSubmited(const ManyPaymentsSubmited& event, Emitter& emit) {
    if (emit.state().status == TradeStatus::loading)
        co_return;
    if (event.addOnly && !event.tradeId.trimmed().isEmpty()) {
        auto addPaymentOnlyCall = addPaymentOnly(event, emit);
        co_await addPaymentOnlyCall;
        co_return;
    }
    auto submitSaleCall = submitSale(event, emit);
    co_await submitSaleCall;
}

QCoro::Task<void> TradeWindowBloc::addPaymentOnly(const ManyPaymentsSubmited& event, Emitter& emit) {
    const QList<PaymentUploadModel> rows = emit.state().manyPayments;
    if (rows.isEmpty())
        co_return;
    const auto withAmount = std::find_if(rows.begin(), rows.end(), [](const PaymentUploadModel& row) {
        return row.paidSum > 0 || row.paidSumDollar > 0;
    });
    const PaymentUploadModel row = withAmount != rows.end() ? *withAmount : rows.first();
    const TradeWindowState& current = emit.state();
    const PaymentUploadModel sent = paymentToSend(row, isDollarSale(current), current.exchangeRate);
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    // A like payment whose answer was lost, from this counter, the instalments page or before a
    // restart, is looked for among the sale's payments first.
    auto paying = payIntoTradeOnce(m_payments, m_trades, event.tradeId.trimmed(), sent.toJson());
    const WriteResult result = co_await paying;
    if (!emit.isActive())
        co_return;
    switch (result.outcome) {
    case WriteOutcome::Done:
        emit(emit.state().copyWith({.status = TradeStatus::submitSuccess}));
        break;
    case WriteOutcome::Unknown:
        emit(emit.state().copyWith(
            {.status = TradeStatus::submitFailure, .errorText = QString::fromLatin1(kOutcomeUnknownKey)}));
        break;
    case WriteOutcome::Failed:
        emit(emit.state().copyWith({.status = TradeStatus::submitFailure, .errorText = failureText(result.failure)}));
        break;
    }
}

QCoro::Task<void> TradeWindowBloc::submitSale(const ManyPaymentsSubmited& event, Emitter& emit) {
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    if (emit.state().manyPayments.isEmpty()) {
        emit(emit.state().copyWith(
            {.status = TradeStatus::submitFailure, .errorText = QStringLiteral("To'lovlar kiritilmadi!")}));
        co_return;
    }
    try {
        QString sellerId;
        if (emit.state().selectedTrader) {
            sellerId = emit.state().selectedTrader->id;
        } else {
            auto getUserIdCall = m_users.getUserId();
            sellerId = co_await getUserIdCall;
            if (!emit.isActive())
                co_return;
        }
        // The state at the moment of sending: the cart, rows and customer as the seller saw them.
        const TradeWindowState sent = emit.state();
        const bool dollarSale = isDollarSale(sent);
        const QList<PaymentUploadModel> rows = sent.manyPayments;
        double dollarRows = 0.0;
        double somRows = 0.0;
        bool anyDollar = false;
        QList<PaymentUploadModel> payments;
        for (const PaymentUploadModel& row : rows) {
            (row.isDollar ? dollarRows : somRows) += row.paidSum;
            anyDollar = anyDollar || row.isDollar;
            payments.append(paymentToSend(row, dollarSale, sent.exchangeRate));
        }
        dollarRows = roundMoney(dollarRows);
        somRows = roundMoney(somRows);
        const double paid = roundMoney(dollarRows + somRows);
        const double due = sent.amountDue();
        // Both sides are whole tiyin, so a remainder under 0.01 cannot survive as a debt.
        const double debt = paid < due ? roundMoney(due - paid) : 0.0;
        const double balance = event.changeGiven ? roundMoney(due - paid) : roundMoney(-somRows);

        TradeUploadModel request = sent.tradeUploadModel;
        request.customerId = sent.customer ? sent.customer->id : QString();
        request.userId = sellerId;
        request.branchId = sent.branch ? sent.branch->id : QString();
        request.payDate = isoLocal(now());
        // The label is the currency of the sums sent (the lines, the total, what was paid),
        // which is the sale's: a dollar note taken for a som sale does not make it a dollar sale.
        request.dollarTrade = dollarSale;
        request.dollar = dollarSale ? QStringLiteral("DOLLAR") : QStringLiteral("SOM");
        request.paidSum = paid;
        request.debdSum = balance;
        request.debtSum = debt;
        request.invoice = sent.invoice;
        // The dollars handed over.
        request.dollarPrice = decimalText(dollarSale ? dollarRows : roundMoney(dollarRows / sent.exchangeRate));
        request.paymentDtoList = payments;
        request.productTraderDto =
            updateProductQuantities(sent.tradeUploadModel.productTraderDto, sent.selectedProducts);
        request.totalSum = sent.totalSum();
        request.tradeDescription = QString();
        request.backing = sent.tradeId.has_value();
        request.isSuccess = anyDollar && std::isfinite(debt);
        request.paymentStatusId = getTradesStatus(request).id;

        if (sent.tradeId) {
            std::exception_ptr refused;
            try {
                auto editTradeCall = m_trades.editTrade(*sent.tradeId, request);
                co_await editTradeCall;
            } catch (...) {
                refused = std::current_exception();
            }
            if (!emit.isActive())
                co_return;
            // A refused edit is a failure of the edit: sending the body again as a new sale
            // would leave the stored sale in place and book the goods twice.
            if (refused) {
                emit(emit.state().copyWith(
                    {.status = TradeStatus::submitFailure,
                     .errorText = kavsar::failureText(QStringLiteral("Savdoni tahrirlab bo'lmadi"), refused)}));
                co_return;
            }
            emit(emit.state().copyWith({.status = TradeStatus::submitSuccess}));
            add(ClearTrade{});
            co_return;
        }

        // The customer's debt (or what was left with the customer) is written once the sale stands.
        std::optional<CustomerRepaymentModel> booking;
        if (!event.changeGiven && request.totalSum > 0) {
            if (!sent.customer || !sent.branch) {
                qCDebug(lcTradeWindow) << "no customer or branch: nothing booked";
            } else {
                booking.emplace();
                booking->repayment = roundMoney(paid - due);
                booking->description = QStringLiteral("Savdo orqali qarz");
                booking->branchId = sent.branch->id;
            }
        }
        const SentSale sale{request, sent.printReceipt, sent.customer ? sent.customer->id : QString(), booking};
        const QString identity = saleIdentity(request);
        m_saleOut = SaleOut{identity, now().toMSecsSinceEpoch()};
        TradeRepository& trades = m_trades;
        // A sale whose answer said nothing is looked for first, from this counter or any other,
        // before this run of the program or in it. Found, and the same cart, it is the one
        // finished; a cart changed since is another sale and still goes out.
        auto sending = m_sales.sendWhole(
            identity, [&trades, request] { return postSale(trades, request); },
            [&trades, request](qint64 sentAtMs) -> FindWrite {
                return [&trades, request, sentAtMs] { return trades.findLostTrade(request, sentAtMs); };
            });
        const WriteResult result = co_await sending;
        if (!emit.isActive())
            co_return;
        m_saleOut.reset();
        // The sale found is finished as it was sent, receipt and booking included, when this
        // counter sent it; one sent elsewhere is finished as this cart would be.
        const SentSale done =
            result.earlier && m_lostSale && m_lostSale->identity == identity ? m_lostSale->sale : sale;
        if (result.sent && result.askBeforeResend)
            m_lostSale = LostSale{identity, sale};
        else if (!m_sales.holdsLost())
            m_lostSale.reset();
        if (result.outcome == WriteOutcome::Unknown) {
            emit(emit.state().copyWith(
                {.status = TradeStatus::failure, .errorText = QString::fromLatin1(kOutcomeUnknownKey)}));
            co_return;
        }
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        co_await finishSale(result.id, done, emit);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive())
            co_return;
        m_saleOut.reset();
        try {
            std::rethrow_exception(failure);
        } catch (const TradeBackendFailure& error) {
            emit(emit.state().copyWith(
                {.statusCode = error.statusCode(), .status = TradeStatus::failure, .errorText = error.message()}));
        } catch (...) {
            emit(withErrorStep(emit.state(), failure));
        }
    }
}

std::optional<KeptCart> TradeWindowBloc::leave() {
    const TradeWindowState& current = state();
    if (current.selectedProducts.isEmpty())
        return std::nullopt;
    // Its answer may still come and say the server holds it; the cart sent again must not
    // book it twice.
    if (m_saleOut)
        m_apiClient.writesInDoubt().addDoubt(QString::fromLatin1(TradeRepository::kTradeWrites), m_saleOut->identity,
                                             m_saleOut->sentAtMs);
    return KeptCart{current.branch ? current.branch->id : QString(),
                    current.customer,
                    current.selectedProducts,
                    current.tradeUploadModel,
                    current.manyPayments,
                    current.manyPayMethods,
                    current.priceType,
                    current.printReceipt,
                    current.selectedTrader};
}

// --- held sales -------------------------------------------------------------------------------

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

// --- orders ---------------------------------------------------------------------------------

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
                             QString::number(std::llround(line.quantity * 1000.0))}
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
    orders::WaitingService service(client);
    orders::WaitingListFilter filter;
    filter.customerId = order.customerId;
    filter.userId = order.userId;
    auto reading = service.fetchWaitingList(order.branchId, 0, kOrdersLookedAt, std::move(filter));
    const QList<orders::Waiting> listed = co_await reading;
    qsizetype held = 0;
    for (const orders::Waiting& stored : listed) {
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

// The "id" of a shift report as text; empty when it has none.
QString reportIdOf(const boost::json::object& report) {
    const boost::json::value* id = report.if_contains("id");
    if (!id || id->is_null())
        return QString();
    if (id->is_string())
        return QString::fromUtf8(id->get_string().data(), qsizetype(id->get_string().size()));
    return QString::fromStdString(toolkit::json::toText(*id));
}

// Closes the seller's shift, or all of the branch's; the closed report's id when the answer
// names one.
QCoro::Task<QString> sendClose(ApiClient& client, bool all, QString branchId) {
    CashboxService closer(client);
    if (all) {
        const boost::json::object closed = co_await closer.closeAllCashboxes(branchId);
        co_return reportIdOf(closed);
    }
    co_await closer.closeCashbox(branchId);
    co_return QString();
}

// The closed shift `report` showed open, in the history since a close sent at `sentAtMs`.
QCoro::Task<std::optional<QString>> findClose(ApiClient& client, boost::json::object report, bool all,
                                              qint64 sentAtMs) {
    CashboxService history(client);
    auto looking = history.findClosedShift(report, all, WritesInDoubt::since(sentAtMs));
    co_return co_await std::move(looking);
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

// --- cashbox --------------------------------------------------------------------------------

QCoro::Task<void> TradeWindowBloc::onCheckCashboxStatus(const CheckCashboxStatus&, Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    // Newest answer wins: a check for an earlier branch never sets the flag of a later one.
    const quint64 generation = ++m_cashboxGeneration;
    CashboxService service(m_apiClient);
    auto checking = service.getCashboxStatus(branch->id);
    const bool open = co_await checking;
    if (!emit.isActive() || generation != m_cashboxGeneration)
        co_return;
    emit(emit.state().copyWith({.isCashboxOpen = open}));
}

QCoro::Task<void> TradeWindowBloc::onCloseCashboxRequested(const CloseCashboxRequested& event, Emitter& emit) {
    auto closing = closeCashbox(false, event.description, event.report, emit);
    co_await closing;
}

QCoro::Task<void> TradeWindowBloc::onCloseAllCashboxRequested(const CloseAllCashboxRequested& event, Emitter& emit) {
    auto closing = closeCashbox(true, event.description, event.report, emit);
    co_await closing;
}

QCoro::Task<void> TradeWindowBloc::closeCashbox(bool all, std::optional<QString> description,
                                                boost::json::object report, Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    CashboxService service(m_apiClient);
    ApiClient& client = m_apiClient;
    try {
        const QString comment = description.value_or(QString());
        const QString branchId = branch->id;
        // A close whose answer was lost, from this counter or before a restart, is looked for
        // first. Found, it is done when this close is the same; another close (the other kind,
        // or a shift opened since) still goes out.
        auto sending = m_closes.sendWhole(
            CashboxService::closeIdentity(report, all),
            [&client, all, branchId] { return sendClose(client, all, branchId); },
            [&client, report, all](qint64 sentAtMs) -> FindWrite {
                return [&client, report, all, sentAtMs] { return findClose(client, report, all, sentAtMs); };
            });
        const WriteResult result = co_await sending;
        if (!emit.isActive())
            co_return;
        if (result.outcome == WriteOutcome::Unknown) {
            // It may be closed: nothing goes out again before the closed-shift history can say.
            qCWarning(lcTradeWindow).noquote()
                << QStringLiteral("Kassa yopilishi noma'lum: ") + failureText(result.failure);
            emit(emit.state().copyWith(
                {.status = TradeStatus::failure, .errorText = QString::fromLatin1(kOutcomeUnknownKey)}));
            co_return;
        }
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        if (all) {
            const QString reportId = result.id;
            if (!comment.isEmpty() && !reportId.isEmpty()) {
                auto describing = service.updateCashboxDescription(reportId, comment);
                co_await describing;
            }
        } else if (!comment.isEmpty()) {
            auto reading = service.getLastCashboxReport(branch->id);
            const boost::json::object last = co_await reading;
            if (!emit.isActive())
                co_return;
            const QString reportId = reportIdOf(last);
            if (!reportId.isEmpty()) {
                auto describing = service.updateCashboxDescription(reportId, comment);
                co_await describing;
            }
        }
        if (!emit.isActive())
            co_return;
        emit(emit.state().copyWith(
            {.status = TradeStatus::success, .isCashboxOpen = false, .cashboxReport = boost::json::object()}));
        add(ClearTrade{});
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive())
            co_return;
        const QString text = failureText(failure);
        emit(emit.state().copyWith(
            {.status = TradeStatus::failure,
             .errorText = all ? QStringLiteral("Barcha kassalarni yopishda xatolik: ") + text : text}));
    }
}

}  // namespace kavsar::counter
