#include "features/purchases/list/bloc/fetch_purchases_bloc.h"

#include "core/records/chosen_id.h"
#include "core/repositories/purchase_repository.h"
#include "core/repositories/user_repository.h"
#include "features/purchases/common/list_or_none.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::purchases {

namespace {

QCoro::Task<QList<UserModel>> usersOf(PurchaseRepository& purchases, std::optional<QString> branchId) {
    QCoro::Task<QList<UserModel>> request =
        branchId ? purchases.fetchUsersByBranch(*branchId) : purchases.fetchUsersByBusiness();
    QCoro::Task<QList<UserModel>> guarded = listOrNone(std::move(request));
    QList<UserModel> users = co_await guarded;
    co_return users;
}

}  // namespace

FetchPurchasesBloc::FetchPurchasesBloc(PurchaseRepository& purchases, UserRepository& users, QObject* parent)
    : Bloc(FetchPurchasesState{}, parent), m_purchases(purchases), m_users(users) {
    on(&FetchPurchasesBloc::onDataLoaded, toolkit::bloc::restartable());
    // The newest branch wins: an older branch's users never replace the newer one's.
    on(&FetchPurchasesBloc::onBranchChanged, toolkit::bloc::restartable());
    on(&FetchPurchasesBloc::onDeletePurchase, toolkit::bloc::droppable());
    onAssign(&FetchPurchasesState::supplier, &fetch_purchases_event::SupplierChanged::supplier);
    onAssign(&FetchPurchasesState::user, &fetch_purchases_event::UserChanged::user);
    onAssign(&FetchPurchasesState::date, &fetch_purchases_event::DateChanged::date);
}

QCoro::Task<void> FetchPurchasesBloc::onDataLoaded(const fetch_purchases_event::DataLoaded&, Emitter& emit) {
    QCoro::Task<QList<BranchModel>> branchesLoad = m_users.getUserBranches();
    QCoro::Task<QList<UserModel>> usersLoad = usersOf(m_purchases, std::nullopt);
    QCoro::Task<QList<SupplierModel>> suppliersRequest = m_purchases.fetchSupplierByBusiness();
    QCoro::Task<QList<SupplierModel>> suppliersLoad = listOrNone(std::move(suppliersRequest));
    const QList<BranchModel> branches = co_await branchesLoad;
    const QList<UserModel> users = co_await usersLoad;
    const QList<SupplierModel> suppliers = co_await suppliersLoad;
    if (!emit.isActive())
        co_return;
    FetchPurchasesState next = emit.state();
    next.branches = branches;
    next.users = users;
    next.suppliers = suppliers;
    emit(next);
}

QCoro::Task<void> FetchPurchasesBloc::onBranchChanged(const fetch_purchases_event::BranchChanged& event,
                                                      Emitter& emit) {
    FetchPurchasesState chosen = emit.state();
    chosen.branch = event.branch;
    emit(chosen);
    QCoro::Task<QList<UserModel>> load = usersOf(m_purchases, chosenId(event.branch));
    const QList<UserModel> users = co_await load;
    if (!emit.isActive())
        co_return;
    FetchPurchasesState next = emit.state();
    next.users = users;
    next.user.reset();
    emit(next);
}

QCoro::Task<void> FetchPurchasesBloc::onDeletePurchase(const fetch_purchases_event::DeletePurchase& event,
                                                       Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchPurchasesStatus::initial);
    try {
        QCoro::Task<bool> deletion = m_purchases.deletePurchase(event.purchaseId);
        const bool deleted = co_await deletion;
        if (!emit.isActive())
            co_return;
        FetchPurchasesState next = emit.state();
        next.status = deleted ? FetchPurchasesStatus::success : FetchPurchasesStatus::failure;
        emit(next);
    } catch (const NetworkExceptions& error) {
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitFailure(emit, FetchPurchasesStatus::failure,
                                   [&](const QString&) { return error.message(); });
    } catch (const NoInternetConnection&) {
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitFailure(emit, FetchPurchasesStatus::failure,
                                   [&](const QString&) { return QStringLiteral("Internet aloqasi yo'q"); });
    } catch (const UnknownExceptions&) {
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, FetchPurchasesStatus::failure);
    }
}

}  // namespace kavsar::purchases
