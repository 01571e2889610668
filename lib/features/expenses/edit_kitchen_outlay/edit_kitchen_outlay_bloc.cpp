#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_bloc.h"

#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/emit_saved.h"
#include "features/expenses/common/outlay_errors.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::expenses {

namespace {

double roundItemMoney(double value) {
    return toolkit::numbers::roundMoney(value);
}

// The state with the items replaced by what `change` made of them.
template <typename Change>
EditKitchenOutlayState withProducts(EditKitchenOutlayState state, Change change) {
    QList<Product> products = state.kitchenUploadModel.products;
    change(products);
    state.kitchenUploadModel = state.kitchenUploadModel.copyWith({.products = products});
    return state;
}

bool validIndex(const QList<Product>& products, int index) {
    return index >= 0 && index < products.size();
}

}  // namespace

bool isLaodingOrSuccess(EditKitchenOutlayStatus status) {
    return status == EditKitchenOutlayStatus::loading || status == EditKitchenOutlayStatus::submitLoading ||
           status == EditKitchenOutlayStatus::editing;
}

EditKitchenOutlayState EditKitchenOutlayState::start(OutlayType type, std::optional<OutlayModel> initial) {
    EditKitchenOutlayState state;
    state.kitchenUploadModel.status = serverWord(type);
    state.initialOutlay = initial;
    if (!initial)
        return state;
    state.kitchenUploadModel.name = initial->description;
    state.kitchenUploadModel.paymentId = initial->paymentMethod.id;
    state.kitchenUploadModel.branchId = initial->branch.id;
    state.kitchenUploadModel.dollar = initial->dollarOutlay;
    state.branch = initial->branch;
    state.payment = initial->paymentMethod;
    return state;
}

double EditKitchenOutlayState::totalSum() const {
    double sum = 0.0;
    for (const Product& product : kitchenUploadModel.products)
        sum += roundItemMoney(product.price);
    return roundItemMoney(sum);
}

bool EditKitchenOutlayState::isValid() const {
    return !kitchenUploadModel.products.isEmpty() && !kitchenUploadModel.name.isEmpty() && payment.has_value() &&
           branch.has_value() && !isLaodingOrSuccess(status);
}

EditKitchenOutlayBloc::EditKitchenOutlayBloc(std::optional<OutlayModel> initialOutlay, OutlayRepository& outlays,
                                             OutlayType type, UserRepository& users, QObject* parent)
    : Bloc(EditKitchenOutlayState::start(type, std::move(initialOutlay)), parent), m_outlays(outlays), m_users(users) {
    on(&EditKitchenOutlayBloc::onDataLoaded, toolkit::bloc::restartable());
    on(&EditKitchenOutlayBloc::onSubmit, toolkit::bloc::droppable());
    onChange<edit_kitchen_outlay_event::OutlayNameChanged>(
        [](auto& next, const auto& event) { next.kitchenUploadModel.name = event.name; });
    onChange<edit_kitchen_outlay_event::BranchChanged>([](auto& next, const auto& event) {
        next.branch = event.branch;
        if (event.branch)
            next.kitchenUploadModel.branchId = event.branch->id;
    });
    onChange<edit_kitchen_outlay_event::PaymentChanged>([](auto& next, const auto& event) {
        next.payment = event.payment;
        if (event.payment)
            next.kitchenUploadModel.paymentId = event.payment->id;
    });
    on<edit_kitchen_outlay_event::AddProduct>([](const edit_kitchen_outlay_event::AddProduct&, Emitter& emit) {
        emit(withProducts(emit.state(), [](QList<Product>& products) { products.append(Product{}); }));
    });
    on<edit_kitchen_outlay_event::RemoveProduct>(
        [](const edit_kitchen_outlay_event::RemoveProduct& event, Emitter& emit) {
            emit(withProducts(emit.state(), [&event](QList<Product>& products) {
                if (validIndex(products, event.index))
                    products.removeAt(event.index);
            }));
        });
    on<edit_kitchen_outlay_event::ProductNameChanged>(
        [](const edit_kitchen_outlay_event::ProductNameChanged& event, Emitter& emit) {
            emit(withProducts(emit.state(), [&event](QList<Product>& products) {
                if (validIndex(products, event.index))
                    products[event.index].name = event.name;
            }));
        });
    on<edit_kitchen_outlay_event::ProductPriceChanged>(
        [](const edit_kitchen_outlay_event::ProductPriceChanged& event, Emitter& emit) {
            emit(withProducts(emit.state(), [&event](QList<Product>& products) {
                if (validIndex(products, event.index))
                    products[event.index].price = roundItemMoney(event.price);
            }));
        });
    onChange<edit_kitchen_outlay_event::IsDollarChagned>(
        [](auto& next, const auto& event) { next.kitchenUploadModel.dollar = event.dollar; });
}

QCoro::Task<void> EditKitchenOutlayBloc::onDataLoaded(const edit_kitchen_outlay_event::DataLaoded&, Emitter& emit) {
    EditKitchenOutlayState loading = emit.state();
    loading.status = EditKitchenOutlayStatus::loading;
    emit(loading);
    const std::optional<OutlayModel> initial = loading.initialOutlay;
    try {
        QCoro::Task<QList<BranchModel>> branchesLoad = m_users.getUserBranches();
        QCoro::Task<QList<PayMethodModel>> paymentsLoad = m_outlays.getPaymethods();
        const QList<BranchModel> branches = co_await branchesLoad;
        const QList<PayMethodModel> payments = co_await paymentsLoad;
        if (!emit.isActive())
            co_return;
        QList<Product> products;
        if (initial) {
            QCoro::Task<QList<Product>> itemsLoad = m_outlays.fetchOutlayTypeInfo(initial->id);
            products = co_await itemsLoad;
        } else {
            products.append(Product{});
        }
        if (!emit.isActive())
            co_return;
        EditKitchenOutlayState next = emit.state();
        next.branches = branches;
        next.payments = payments;
        next.kitchenUploadModel = next.kitchenUploadModel.copyWith({.products = products});
        next.status = EditKitchenOutlayStatus::success;
        emit(next);
    } catch (...) {
        emitOutlayFailure(emit, EditKitchenOutlayStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditKitchenOutlayBloc::onSubmit(const edit_kitchen_outlay_event::Submit&, Emitter& emit) {
    EditKitchenOutlayState sending = emit.state();
    sending.status = EditKitchenOutlayStatus::submitLoading;
    emit(sending);
    const KitchenUploadModel body = sending.kitchenUploadModel;
    QCoro::Task<void> request = sending.initialOutlay ? m_outlays.editOutlayType(body, sending.initialOutlay->id)
                                                      : m_outlays.addOutlayType(body);
    QCoro::Task<void> saving =
        emitSaved(emit, std::move(request), EditKitchenOutlayStatus::editing, EditKitchenOutlayStatus::failure);
    co_await saving;
}

}  // namespace kavsar::expenses
