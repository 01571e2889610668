#include "features/purchases/editor/bloc/edit_purchase_bloc.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/purchase_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/persistent_storage.h"
#include "features/purchases/common/list_or_none.h"
#include "toolkit/bloc/status_steps.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QUuid>

#include <cmath>

namespace kavsar::purchases {

namespace {

Q_LOGGING_CATEGORY(lcEditPurchase, "kavsar.purchase.edit")

QString newLineId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QList<QString> freshLineIds(qsizetype count) {
    QList<QString> ids;
    ids.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        ids.append(newLineId());
    return ids;
}

// The failure text of the error model's kinds; another failure says what it may (the log has it
// in full); a failure of no known type keeps `previous`.
QString editPurchaseFailureText(std::exception_ptr error, const QString& previous) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions&) {
        // The server's message or the status; the client's own name for the status is logged.
        return failureText(QStringLiteral("Xatolik yuz berdi"), error);
    } catch (const NoInternetConnection&) {
        return QStringLiteral("Internet aloqasi yo'q");
    } catch (const std::exception&) {
        return shownReason(std::current_exception());
    } catch (...) {
        return previous;
    }
}

template <typename T>
std::optional<T> withId(const QList<T>& list, const QString& id) {
    for (const T& entry : list) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

// A line's so'm price from what was typed in its currency.
void setBuy(PurchaseProductsDto& line, double price, double rate) {
    if (line.isBuyPriceDollar) {
        line.buyPriceDollar = price;
        line.buyPrice = roundPurchaseMoney(price * rate);
    } else {
        line.buyPrice = roundPurchaseMoney(price);
        line.buyPriceDollar = rate > 0.0 ? price / rate : 0.0;
    }
}

void setSale(PurchaseProductsDto& line, double price, double rate) {
    if (line.isSalePriceDollar) {
        line.salePriceDollar = price;
        line.salePrice = roundPurchaseMoney(price * rate);
    } else {
        line.salePrice = roundPurchaseMoney(price);
        line.salePriceDollar = rate > 0.0 ? price / rate : 0.0;
    }
}

void retotal(PurchaseProductsDto& line) {
    line.totalSum = roundPurchaseMoney(line.buyPrice * line.purchasedQuantity);
}

bool validLine(const EditPurchaseState& state, int index) {
    return index >= 0 && index < state.purchaseUploadModel.purchaseProductsDto.size();
}

// Emits the state with line `index` changed by `change(line, state)`; an index that no line has
// changes nothing.
template <typename Change>
void editLine(const toolkit::bloc::Emitter<EditPurchaseState>& emit, int index, Change change) {
    if (!validLine(emit.state(), index))
        return;
    EditPurchaseState next = emit.state();
    change(next.purchaseUploadModel.purchaseProductsDto[index], next);
    emit(next);
}

// A price switched to or from dollars; switched on without a dollar figure, it gets the sum's
// at the rate.
void priceInDollars(bool on, bool& isDollar, double& dollarPrice, double price, double currency) {
    isDollar = on;
    if (on && dollarPrice <= 0.0 && currency > 0.0)
        dollarPrice = price / currency;
}

// The failure state of the purchase editor: `failure` as its status, with the text above.
void emitPurchaseFailure(const toolkit::bloc::Emitter<EditPurchaseState>& emit, EditPurchaseStatus failure,
                         std::exception_ptr error) {
    toolkit::bloc::emitFailure(emit, failure,
                               [&error](const QString& previous) { return editPurchaseFailureText(error, previous); });
}

bool validPayment(const EditPurchaseState& state, int position) {
    return position >= 0 && position < state.purchaseUploadModel.paymentPurchaseDtoList.size();
}

double outlaySum(const QList<PurchaseOutlayDto>& rows, double rate) {
    double sum = 0.0;
    for (const PurchaseOutlayDto& row : rows)
        sum += roundPurchaseMoney(row.isDollar ? row.totalPrice * rate : row.totalPrice);
    return roundPurchaseMoney(sum);
}

// A draft is a form to fill again, never a change of the purchase it was saved from.
PurchaseUploadModel detachedFromStoredPurchase(PurchaseUploadModel record) {
    record.id.reset();
    for (PurchaseProductsDto& line : record.purchaseProductsDto)
        line.purchaseProductId.reset();
    for (PaymentPurchaseDto& payment : record.paymentPurchaseDtoList)
        payment.purchaseId.clear();
    for (PurchaseOutlayDto& cost : record.purchaseOutlayDtoList)
        cost.purchaseId.clear();
    return record;
}

// The stored purchase as the form edits it: its lines with their so'm prices as stored, and
// its header (note, date, supplier, branch, goods status) kept.
PurchaseUploadModel editableRecord(const SinglePurchaseModel& stored, const QString& purchaseId) {
    PurchaseUploadModel record = stored.covertToUpload();
    for (qsizetype i = 0; i < record.purchaseProductsDto.size() && i < stored.purchaseProductList.size(); ++i) {
        PurchaseProductsDto& line = record.purchaseProductsDto[i];
        const PurchaseProductList& source = stored.purchaseProductList[i];
        line.buyPrice = source.buyPrice;
        line.salePrice = source.salePrice;
        line.buyPriceDollar = source.buyPriceDollar;
        line.salePriceDollar = source.salePriceDollar;
        retotal(line);
    }
    const PurchaseModel& purchase = stored.purchase;
    record.description = purchase.description;
    record.date = purchase.date;
    record.supplerId = purchase.supplier.id;
    record.branchId = purchase.branch.id;
    record.purchaseStatusId = purchase.purchaseStatus.id;
    record.id = purchaseId;
    return record;
}

EditPurchaseState startingState(std::optional<QString> purchaseId) {
    EditPurchaseState state;
    state.purchaseId = std::move(purchaseId);
    return state;
}

}  // namespace

namespace edit_purchase_rules {

EditPurchaseState addProduct(const EditPurchaseState& state, const ProductForTradeModel& product) {
    const double rate = state.currency;
    PurchaseProductsDto line;
    switch (state.priceMode) {
    case PurchasePriceMode::dollar:
        line.isBuyPriceDollar = true;
        break;
    case PurchasePriceMode::som:
        line.isBuyPriceDollar = false;
        break;
    case PurchasePriceMode::mixed:
        line.isBuyPriceDollar = product.buyDollar;
        break;
    }
    line.buyPriceDollar = product.buyPriceDollar;
    line.buyPrice =
        line.isBuyPriceDollar && rate > 0.0 ? roundPurchaseMoney(product.buyPriceDollar * rate) : product.buyPrice;
    line.isSalePriceDollar = product.saleDollar;
    line.salePriceDollar = product.salePriceDollar;
    line.salePrice =
        line.isSalePriceDollar && rate > 0.0 ? roundPurchaseMoney(product.salePriceDollar * rate) : product.salePrice;
    line.purchasedQuantity = 1.0;
    retotal(line);
    line.productId = product.productId;
    line.productTypePriceId = product.productTypePriceId;
    line.productName = product.name;
    line.measurementName = product.measurementName;
    line.barcode = product.barcode;
    line.amount = product.amount;
    EditPurchaseState next = state;
    next.purchaseUploadModel.purchaseProductsDto.prepend(line);
    next.lineIds.prepend(newLineId());
    return next;
}

EditPurchaseState amountChanged(const EditPurchaseState& state, int index, double quantity) {
    if (!validLine(state, index))
        return state;
    EditPurchaseState next = state;
    PurchaseProductsDto& line = next.purchaseUploadModel.purchaseProductsDto[index];
    line.purchasedQuantity = quantity;
    retotal(line);
    return next;
}

EditPurchaseState buyPriceChanged(const EditPurchaseState& state, int index, double price) {
    if (!validLine(state, index))
        return state;
    EditPurchaseState next = state;
    PurchaseProductsDto& line = next.purchaseUploadModel.purchaseProductsDto[index];
    setBuy(line, price, state.currency);
    line.basePrice.reset();
    line.outlayAmount = 0.0;
    retotal(line);
    return next;
}

EditPurchaseState priceModeChanged(const EditPurchaseState& state, PurchasePriceMode mode) {
    EditPurchaseState next = state;
    next.priceMode = mode;
    if (mode == PurchasePriceMode::mixed)
        return next;
    const double rate = state.currency;
    for (PurchaseProductsDto& line : next.purchaseUploadModel.purchaseProductsDto) {
        const bool dollar = mode == PurchasePriceMode::dollar;
        if (line.isBuyPriceDollar == dollar)
            continue;
        if (dollar && line.buyPriceDollar <= 0.0 && rate > 0.0)
            line.buyPriceDollar = line.buyPrice / rate;
        if (!dollar && rate > 0.0)
            line.buyPrice = roundPurchaseMoney(line.buyPriceDollar * rate);
        line.isBuyPriceDollar = dollar;
        retotal(line);
    }
    return next;
}

EditPurchaseState rateChanged(const EditPurchaseState& state, double rate) {
    if (!std::isfinite(rate) || rate <= 0.0 || rate == state.currency)
        return state;
    const double before = state.currency;
    EditPurchaseState next = state;
    for (PurchaseProductsDto& line : next.purchaseUploadModel.purchaseProductsDto) {
        if (line.basePrice) {
            // A line carrying a share of the costs: its price before them is what was typed,
            // the share is so'm.
            const double quantity = line.purchasedQuantity > 0.0 ? line.purchasedQuantity : 1.0;
            if (line.isBuyPriceDollar && before > 0.0)
                line.basePrice = roundPurchaseMoney(*line.basePrice / before * rate);
            line.buyPrice = roundPurchaseMoney(*line.basePrice + line.outlayAmount / quantity);
            line.buyPriceDollar = line.buyPrice / rate;
            line.totalSum = roundPurchaseMoney(line.buyPrice * quantity - line.outlayAmount);
        } else if (!line.isBuyPriceDollar || line.buyPriceDollar > 0.0) {
            setBuy(line, line.isBuyPriceDollar ? line.buyPriceDollar : line.buyPrice, rate);
            retotal(line);
        }
        if (!line.isSalePriceDollar || line.salePriceDollar > 0.0)
            setSale(line, line.isSalePriceDollar ? line.salePriceDollar : line.salePrice, rate);
    }
    for (ProductForTradeModel& product : next.products) {
        if (product.buyDollar)
            product.buyPrice = roundPurchaseMoney(product.buyPriceDollar * rate);
        else
            product.buyPriceDollar = product.buyPrice / rate;
        if (product.saleDollar)
            product.salePrice = roundPurchaseMoney(product.salePriceDollar * rate);
        else
            product.salePriceDollar = product.salePrice / rate;
    }
    next.currency = rate;
    next.totalOutlaySum = outlaySum(next.purchaseUploadModel.purchaseOutlayDtoList, rate);
    next.purchaseUploadModel.paidSum = next.paidSum();
    return next;
}

SubmitBody submitBody(const EditPurchaseState& state, const QString& seller) {
    const QString problem = state.blockingProblem();
    if (!problem.isEmpty())
        return {{}, problem};
    const double rate = state.currency;
    PurchaseUploadModel record = state.purchaseUploadModel;
    QList<PaymentPurchaseDto> payments;
    for (PaymentPurchaseDto payment : record.paymentPurchaseDtoList) {
        const double amount = payment.paidSum;
        payment.paidSum = payment.isDollar ? roundPurchaseMoney(amount * rate) : roundPurchaseMoney(amount);
        payment.paidSumDollar = payment.isDollar ? amount : 0.0;
        payments.append(payment);
    }
    const double paid = state.paidSum();
    const double total = state.totalSum();
    const double debt = roundPurchaseMoney(total - paid);
    const QString statusName = payStatusName(paid, debt);
    std::optional<PaymentStatusModel> payStatus;
    for (const PaymentStatusModel& status : state.payStatuses) {
        if (status.status == statusName) {
            payStatus = status;
            break;
        }
    }
    if (!payStatus)
        return {{}, QStringLiteral("To'lov holati topilmadi: ") + statusName};
    if (state.purchaseId)
        record.id = state.purchaseId;
    if (state.supplier)
        record.supplerId = state.supplier->id;
    if (state.branch)
        record.branchId = state.branch->id;
    if (state.exchangeStatus)
        record.purchaseStatusId = state.exchangeStatus->id;
    record.debtSum = debt;
    record.paymentStatusId = payStatus->id;
    record.seller = seller;
    record.totalSum = total;
    record.paidSum = paid;
    record.paymentPurchaseDtoList = payments;
    return {record, {}};
}

}  // namespace edit_purchase_rules

EditPurchaseBloc::EditPurchaseBloc(std::optional<QString> purchaseId, PurchaseRepository& purchases,
                                   UserRepository& users, PersistentStorage& preferences, QObject* parent)
    : Bloc(startingState(std::move(purchaseId)), parent),
      m_purchases(purchases),
      m_users(users),
      m_preferences(preferences),
      m_purchaseWrites(purchases.writesInDoubt(), QString::fromLatin1(PurchaseRepository::kPurchaseWrites)) {
    on(&EditPurchaseBloc::onDataLoaded, toolkit::bloc::restartable());
    on(&EditPurchaseBloc::onProductSearched, toolkit::bloc::debounce(std::chrono::milliseconds(400)));
    on(&EditPurchaseBloc::onRefreshProduct);
    on(&EditPurchaseBloc::onSubmit, toolkit::bloc::droppable());
    on(&EditPurchaseBloc::onSaveDraft, toolkit::bloc::sequential());
    on(&EditPurchaseBloc::onClearForm, toolkit::bloc::sequential());
    onChange<edit_purchase_event::SupplierChanged>([](auto& next, const auto& event) {
        next.supplier = event.supplier;
        next.purchaseUploadModel.supplerId = event.supplier.id;
    });
    onAssign(&EditPurchaseState::suppliers, &edit_purchase_event::SuppliersUpdated::suppliers);
    onChange<edit_purchase_event::BranchChanged>([](auto& next, const auto& event) {
        next.branch = event.branch;
        next.purchaseUploadModel.branchId = event.branch ? event.branch->id : QString();
    });
    onChange<edit_purchase_event::ExchangeStatusChanged>([](auto& next, const auto& event) {
        next.exchangeStatus = event.status;
        next.purchaseUploadModel.purchaseStatusId = event.status.id;
    });
    onChange<edit_purchase_event::DescriptionChanged>(
        [](auto& next, const auto& event) { next.purchaseUploadModel.description = event.description; });
    onChange<edit_purchase_event::DateChanged>(
        [](auto& next, const auto& event) { next.purchaseUploadModel.date = event.date; });
    on<edit_purchase_event::ExchangeRateChanged>(
        [this](const edit_purchase_event::ExchangeRateChanged& event, Emitter& emit) {
            const EditPurchaseState next = purchases::edit_purchase_rules::rateChanged(emit.state(), event.rate);
            if (next.currency != emit.state().currency)
                ++m_rateChanges;
            emit(next);
        });
    on<edit_purchase_event::ChangePurchasePriceMode>(
        [](const edit_purchase_event::ChangePurchasePriceMode& event, Emitter& emit) {
            emit(purchases::edit_purchase_rules::priceModeChanged(emit.state(), event.mode));
        });
    registerLineEvents();
    registerCostAndPaymentEvents();
}

void EditPurchaseBloc::registerLineEvents() {
    on<edit_purchase_event::AddProduct>([](const edit_purchase_event::AddProduct& event, Emitter& emit) {
        emit(purchases::edit_purchase_rules::addProduct(emit.state(), event.product));
    });
    on<edit_purchase_event::RemoveProduct>([](const edit_purchase_event::RemoveProduct& event, Emitter& emit) {
        if (!validLine(emit.state(), event.index))
            return;
        EditPurchaseState next = emit.state();
        next.purchaseUploadModel.purchaseProductsDto.removeAt(event.index);
        next.lineIds.removeAt(event.index);
        emit(next);
    });
    on<edit_purchase_event::ProductAmountChanged>(
        [](const edit_purchase_event::ProductAmountChanged& event, Emitter& emit) {
            emit(purchases::edit_purchase_rules::amountChanged(emit.state(), event.index, event.quantity));
        });
    on<edit_purchase_event::ProductBuyPriceChanged>(
        [](const edit_purchase_event::ProductBuyPriceChanged& event, Emitter& emit) {
            emit(purchases::edit_purchase_rules::buyPriceChanged(emit.state(), event.index, event.price));
        });
    on<edit_purchase_event::ProductSalePriceChanged>(
        [](const edit_purchase_event::ProductSalePriceChanged& event, Emitter& emit) {
            editLine(emit, event.index, [&event](PurchaseProductsDto& line, const EditPurchaseState& state) {
                setSale(line, event.price, state.currency);
            });
        });
    on<edit_purchase_event::ProductBuyDollarChanged>([](const edit_purchase_event::ProductBuyDollarChanged& event,
                                                        Emitter& emit) {
        editLine(emit, event.index, [&event](PurchaseProductsDto& line, const EditPurchaseState& state) {
            priceInDollars(event.isDollar, line.isBuyPriceDollar, line.buyPriceDollar, line.buyPrice, state.currency);
        });
    });
    on<edit_purchase_event::ProductSaleDollarChanged>(
        [](const edit_purchase_event::ProductSaleDollarChanged& event, Emitter& emit) {
            editLine(emit, event.index, [&event](PurchaseProductsDto& line, const EditPurchaseState& state) {
                priceInDollars(event.isDollar, line.isSalePriceDollar, line.salePriceDollar, line.salePrice,
                               state.currency);
            });
        });
    on<edit_purchase_event::ProductExpirationDateChanged>(
        [](const edit_purchase_event::ProductExpirationDateChanged& event, Emitter& emit) {
            if (!event.date)
                return;
            editLine(emit, event.index, [&event](PurchaseProductsDto& line, const EditPurchaseState&) {
                line.expirationDate = event.date;
            });
        });
    on<edit_purchase_event::UpdateProductPrice>(
        [](const edit_purchase_event::UpdateProductPrice& event, Emitter& emit) {
            editLine(emit, event.index, [&event](PurchaseProductsDto& line, const EditPurchaseState& state) {
                const double quantity = line.purchasedQuantity > 0.0 ? line.purchasedQuantity : 1.0;
                const double base = line.basePrice.value_or(line.buyPrice);
                line.basePrice = base;
                line.buyPrice = roundPurchaseMoney(base + event.amount / quantity);
                if (state.currency > 0.0)
                    line.buyPriceDollar = line.buyPrice / state.currency;
                line.totalSum = roundPurchaseMoney(line.buyPrice * quantity - event.amount);
                line.outlayAmount = event.amount;
            });
        });
}

void EditPurchaseBloc::registerCostAndPaymentEvents() {
    onChange<edit_purchase_event::AddNewOutlay>([](auto& next, const auto&) {
        PurchaseOutlayDto row;
        row.id = newLineId();
        row.businessId = next.branch ? next.branch->id : QString();
        row.payMethodId = QString();
        next.purchaseUploadModel.purchaseOutlayDtoList.append(row);
    });
    onChange<edit_purchase_event::UpdateOutlayCategory>([this](auto& next, const auto& event) {
        QList<PurchaseOutlayDto>& rows = next.purchaseUploadModel.purchaseOutlayDtoList;
        for (PurchaseOutlayDto& row : rows) {
            if (row.id != event.rowId)
                continue;
            row.categoryId = event.categoryId;
            // A switch of the currency alone converts the amount at the rate, as a payment's does.
            const bool switched = row.isDollar != event.isDollar && next.currency > 0.0;
            // An amount typed anew is what a switch back starts from.
            if (!switched && event.amount != row.totalPrice)
                m_switchedAmounts.erase(QStringLiteral("cost:") + row.id);
            row.totalPrice =
                switched ? switchedAmount(QStringLiteral("cost:") + row.id, event.amount, event.isDollar, next.currency)
                         : event.amount;
            row.isDollar = event.isDollar;
            if (const std::optional<PurchaseOutlayCategory> category = withId(next.outlayCategories, event.categoryId))
                row.categoryName = category->name;
        }
        next.totalOutlaySum = outlaySum(rows, next.currency);
    });
    onChange<edit_purchase_event::UpdateOutlayPaymethod>([](auto& next, const auto& event) {
        for (PurchaseOutlayDto& row : next.purchaseUploadModel.purchaseOutlayDtoList) {
            if (row.id == event.rowId)
                row.payMethodId = event.payMethodId;
        }
    });
    on<edit_purchase_event::RemoveOutlay>([](const edit_purchase_event::RemoveOutlay& event, Emitter& emit) {
        EditPurchaseState next = emit.state();
        QList<PurchaseOutlayDto>& rows = next.purchaseUploadModel.purchaseOutlayDtoList;
        rows.removeIf([&](const PurchaseOutlayDto& row) { return row.id == event.rowId; });
        next.totalOutlaySum = outlaySum(rows, next.currency);
        emit(next);
    });
    onChange<edit_purchase_event::AddPayment>([](auto& next, const auto&) {
        PaymentPurchaseDto payment;
        payment.purchaseId = next.purchaseUploadModel.id.value_or(QString());
        next.purchaseUploadModel.paymentPurchaseDtoList.append(payment);
    });
    on<edit_purchase_event::RemovePayment>([this](const edit_purchase_event::RemovePayment& event, Emitter& emit) {
        if (!validPayment(emit.state(), event.position))
            return;
        EditPurchaseState next = emit.state();
        next.purchaseUploadModel.paymentPurchaseDtoList.removeAt(event.position);
        // The payments after it moved up: what they were switched from no longer names them.
        std::erase_if(m_switchedAmounts,
                      [](const auto& switched) { return switched.first.startsWith(QLatin1String("pay:")); });
        next.purchaseUploadModel.paidSum = next.paidSum();
        emit(next);
    });
    on<edit_purchase_event::UpdatePaymentAmount>(
        [this](const edit_purchase_event::UpdatePaymentAmount& event, Emitter& emit) {
            if (!validPayment(emit.state(), event.position))
                return;
            EditPurchaseState next = emit.state();
            m_switchedAmounts.erase(QStringLiteral("pay:") + QString::number(event.position));
            next.purchaseUploadModel.paymentPurchaseDtoList[event.position].paidSum = event.amount;
            next.purchaseUploadModel.paidSum = next.paidSum();
            emit(next);
        });
    on<edit_purchase_event::UpdatePaymentMethod>(
        [](const edit_purchase_event::UpdatePaymentMethod& event, Emitter& emit) {
            if (!validPayment(emit.state(), event.position))
                return;
            EditPurchaseState next = emit.state();
            next.purchaseUploadModel.paymentPurchaseDtoList[event.position].paymentMethodId = event.payMethodId;
            emit(next);
        });
    on<edit_purchase_event::UpdatePaymentDollarStatus>(
        [this](const edit_purchase_event::UpdatePaymentDollarStatus& event, Emitter& emit) {
            if (!validPayment(emit.state(), event.position))
                return;
            EditPurchaseState next = emit.state();
            PaymentPurchaseDto& row = next.purchaseUploadModel.paymentPurchaseDtoList[event.position];
            // The typed amount is money in the row's currency: switching the currency converts
            // it at the rate, so 500 000 so'm never turns into $500 000.
            if (row.isDollar != event.isDollar && next.currency > 0.0)
                row.paidSum = switchedAmount(QStringLiteral("pay:") + QString::number(event.position), row.paidSum,
                                             event.isDollar, next.currency);
            row.isDollar = event.isDollar;
            next.purchaseUploadModel.paidSum = next.paidSum();
            emit(next);
        });
}

double EditPurchaseBloc::switchedAmount(const QString& key, double amount, bool toDollar, double rate) {
    const auto found = m_switchedAmounts.find(key);
    if (found != m_switchedAmounts.end() && found->second.after == amount) {
        const double before = found->second.before;
        m_switchedAmounts.erase(found);
        return before;
    }
    const double converted = roundPurchaseMoney(toDollar ? amount / rate : amount * rate);
    m_switchedAmounts[key] = SwitchedAmount{amount, converted};
    return converted;
}

QCoro::Task<void> EditPurchaseBloc::onDataLoaded(const edit_purchase_event::DataLoaded&, Emitter& emit) {
    const quint64 rateChangesBefore = m_rateChanges;
    toolkit::bloc::emitStatus(emit, EditPurchaseStatus::laoding);
    const std::optional<QString> purchaseId = emit.state().purchaseId;
    PurchaseRepository& purchases = m_purchases;
    PersistentStorage& preferences = m_preferences;
    try {
        QCoro::Task<QList<PayMethodModel>> payMethodsLoad = purchases.getPaymethodsForPurchase();
        QCoro::Task<QList<SupplierModel>> suppliersRequest = purchases.fetchSupplierByBusiness();
        QCoro::Task<QList<SupplierModel>> suppliersLoad = listOrNone(std::move(suppliersRequest));
        QCoro::Task<QList<BranchModel>> branchesLoad = m_users.getUserBranches();
        QCoro::Task<double> rateLoad = purchases.getDollarCurrency();
        QCoro::Task<QList<PaymentStatusModel>> goodsStatusesLoad = purchases.exchangeStatus();
        QCoro::Task<QList<PaymentStatusModel>> payStatusesLoad = purchases.getPaystatus();
        QCoro::Task<QList<PurchaseOutlayCategory>> categoriesLoad = purchases.fetchPurchaseOutlayCategories();
        const QList<PayMethodModel> payMethods = co_await payMethodsLoad;
        const QList<SupplierModel> suppliers = co_await suppliersLoad;
        const QList<BranchModel> branches = co_await branchesLoad;
        const double rate = co_await rateLoad;
        const QList<PaymentStatusModel> goodsStatuses = co_await goodsStatusesLoad;
        const QList<PaymentStatusModel> payStatuses = co_await payStatusesLoad;
        const QList<PurchaseOutlayCategory> categories = co_await categoriesLoad;

        PurchaseUploadModel record;
        std::optional<SupplierModel> supplier;
        std::optional<BranchModel> branch;
        std::optional<PaymentStatusModel> goodsStatus;
        if (purchaseId) {
            QCoro::Task<SinglePurchaseModel> storedLoad = purchases.getPurchaseById(*purchaseId);
            const SinglePurchaseModel stored = co_await storedLoad;
            record = editableRecord(stored, *purchaseId);
            supplier = stored.purchase.supplier;
            branch = stored.purchase.branch;
            goodsStatus = stored.purchase.purchaseStatus;
        } else {
            const QString key = QString::fromLatin1(kPurchaseDraftKey);
            QCoro::Task<std::optional<QString>> draftRead = preferences.read(key);
            const std::optional<QString> draft = co_await draftRead;
            bool unreadable = false;
            if (draft) {
                try {
                    record = detachedFromStoredPurchase(
                        PurchaseUploadModel::fromJson(toolkit::json::parse(draft->toUtf8())));
                    supplier = withId(suppliers, record.supplerId);
                    branch = withId(branches, record.branchId);
                } catch (const std::exception& error) {
                    qCWarning(lcEditPurchase) << "unreadable purchase draft removed:" << error.what();
                    record = PurchaseUploadModel{};
                    unreadable = true;
                }
            }
            if (unreadable) {
                QCoro::Task<void> removal = preferences.remove(key);
                co_await removal;
            }
        }
        if (!emit.isActive())
            co_return;
        EditPurchaseState next = emit.state();
        next.purchaseUploadModel = record;
        next.lineIds = freshLineIds(record.purchaseProductsDto.size());
        next.supplier = supplier;
        next.branch = branch;
        next.exchangeStatus = goodsStatus;
        next.payMethods = payMethods;
        next.suppliers = suppliers;
        next.branches = branches;
        // A rate announced while the load was out is newer than the one it read.
        if (rateChangesBefore == m_rateChanges)
            next.currency = rate;
        next.exchangeStatuses = goodsStatuses;
        next.payStatuses = payStatuses;
        next.outlayCategories = categories;
        next.totalOutlaySum = outlaySum(record.purchaseOutlayDtoList, next.currency);
        next.status = EditPurchaseStatus::success;
        emit(next);
    } catch (...) {
        emitPurchaseFailure(emit, EditPurchaseStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditPurchaseBloc::onProductSearched(const edit_purchase_event::ProductSearched& event,
                                                      Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    std::optional<QString> text;
    if (!event.text.isEmpty())
        text = event.text;
    try {
        QCoro::Task<QList<ProductForTradeModel>> search = m_purchases.searchProduct(branch->id, text);
        const QList<ProductForTradeModel> products = co_await search;
        if (!emit.isActive())
            co_return;
        EditPurchaseState next = emit.state();
        next.products = products;
        next.status = EditPurchaseStatus::searchLoaded;
        emit(next);
    } catch (...) {
        emitPurchaseFailure(emit, EditPurchaseStatus::searchFailure, std::current_exception());
    }
}

QCoro::Task<void> EditPurchaseBloc::onRefreshProduct(const edit_purchase_event::RefreshProductInList& event,
                                                     Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    // The line is found again by its id: lines may have been added or removed meanwhile.
    if (!validLine(emit.state(), event.index))
        co_return;
    const QString lineId = emit.state().lineIds.value(event.index);
    try {
        std::optional<QString> text = event.productId;
        QCoro::Task<QList<ProductForTradeModel>> search = m_purchases.searchProduct(branch->id, text);
        const QList<ProductForTradeModel> found = co_await search;
        if (!emit.isActive() || found.isEmpty())
            co_return;
        EditPurchaseState next = emit.state();
        const qsizetype index = next.lineIds.indexOf(lineId);
        if (index < 0)
            co_return;
        PurchaseProductsDto& line = next.purchaseUploadModel.purchaseProductsDto[index];
        line.productName = found.first().name;
        line.barcode = found.first().barcode;
        next.status = EditPurchaseStatus::success;
        emit(next);
    } catch (const std::exception& error) {
        qCWarning(lcEditPurchase) << "the line's product was not read again:" << error.what();
    }
}

QCoro::Task<void> EditPurchaseBloc::onSubmit(const edit_purchase_event::Submit&, Emitter& emit) {
    if (!emit.state().isValid()) {
        const QString problem = emit.state().blockingProblem();
        if (!problem.isEmpty()) {
            toolkit::bloc::emitFailure(emit, EditPurchaseStatus::failure, [&](const QString&) { return problem; });
        }
        co_return;
    }
    toolkit::bloc::emitStatus(emit, EditPurchaseStatus::submitLoading);
    PurchaseRepository& purchases = m_purchases;
    try {
        QCoro::Task<QString> sellerRead = m_users.getUserId();
        const QString seller = co_await sellerRead;
        if (!emit.isActive())
            co_return;
        const purchases::edit_purchase_rules::SubmitBody body =
            purchases::edit_purchase_rules::submitBody(emit.state(), seller);
        if (!body.problem.isEmpty())
            throw std::runtime_error(body.problem.toStdString());
        const std::optional<QString> purchaseId = emit.state().purchaseId;
        if (purchaseId) {
            QCoro::Task<bool> edit = purchases.editPurchase(*purchaseId, body.record);
            const bool saved = co_await edit;
            if (!saved)
                throw std::runtime_error("Saqlanmadi: server so'rovni qabul qilmadi");
        } else {
            auto booking = addPurchaseOnce(body.record);
            const WriteResult result = co_await booking;
            if (!emit.isActive())
                co_return;
            if (result.outcome == WriteOutcome::Unknown) {
                // It may be stored: the form stays as it is and nothing goes out until the
                // supplier's purchases can say.
                toolkit::bloc::emitFailure(emit, EditPurchaseStatus::failure,
                                           [&](const QString&) { return QString::fromLatin1(kOutcomeUnknownKey); });
                co_return;
            }
            if (result.outcome == WriteOutcome::Failed)
                std::rethrow_exception(result.failure);
        }
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, EditPurchaseStatus::editing);
    } catch (...) {
        emitPurchaseFailure(emit, EditPurchaseStatus::failure, std::current_exception());
    }
}

QCoro::Task<WriteResult> EditPurchaseBloc::addPurchaseOnce(PurchaseUploadModel record) {
    PurchaseRepository& purchases = m_purchases;
    const SendWrite send = [&purchases, record]() -> QCoro::Task<QString> {
        QCoro::Task<std::optional<QString>> adding = purchases.addPurchase(record);
        const std::optional<QString> id = co_await std::move(adding);
        co_return id.value_or(QString());
    };
    const FindSentAt find = [&purchases, record](qint64 sentAtMs) -> FindWrite {
        return [&purchases, record, sentAtMs] { return purchases.findLostPurchase(record, sentAtMs); };
    };
    QCoro::Task<WriteResult> sending =
        m_purchaseWrites.sendWhole(QString::fromStdString(toolkit::json::toText(record.toJson())), send, find);
    WriteResult result = co_await std::move(sending);
    co_return result;
}

namespace edit_purchase_rules {

std::optional<QString> draftText(const EditPurchaseState& state) {
    const PurchaseUploadModel& form = state.purchaseUploadModel;
    if (form.purchaseProductsDto.isEmpty() && form.purchaseOutlayDtoList.isEmpty() &&
        form.paymentPurchaseDtoList.isEmpty() && form.supplerId.isEmpty() && form.description.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(toolkit::json::toBytes(detachedFromStoredPurchase(form).toJson()));
}

}  // namespace edit_purchase_rules

QCoro::Task<void> EditPurchaseBloc::onSaveDraft(const edit_purchase_event::SaveDraft&, Emitter& emit) {
    const QString text = QString::fromUtf8(
        toolkit::json::toBytes(detachedFromStoredPurchase(emit.state().purchaseUploadModel).toJson()));
    const QString key = QString::fromLatin1(kPurchaseDraftKey);
    QCoro::Task<void> write = m_preferences.write(key, text);
    co_await write;
    if (!emit.isActive())
        co_return;
    toolkit::bloc::emitStatus(emit, EditPurchaseStatus::draftSaved);
}

QCoro::Task<void> EditPurchaseBloc::onClearForm(const edit_purchase_event::ClearForm&, Emitter& emit) {
    const QString key = QString::fromLatin1(kPurchaseDraftKey);
    QCoro::Task<void> removal = m_preferences.remove(key);
    co_await removal;
    if (!emit.isActive())
        co_return;
    EditPurchaseState next = emit.state();
    next.purchaseUploadModel = PurchaseUploadModel{};
    next.lineIds.clear();
    next.supplier.reset();
    next.exchangeStatus.reset();
    next.totalOutlaySum = 0.0;
    if (next.branch)
        next.purchaseUploadModel.branchId = next.branch->id;
    emit(next);
}

}  // namespace kavsar::purchases
