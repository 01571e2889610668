#include "features/expenses/kitchen_outlay/kitchen_outlay_bloc.h"

#include "core/records/branch/first_branch.h"
#include "core/repositories/user_repository.h"

namespace kavsar::expenses {

KitchenOutlayBloc::KitchenOutlayBloc(UserRepository& users, QObject* parent)
    : Bloc(KitchenOutlayState{}, parent), m_users(users) {
    on(&KitchenOutlayBloc::onBranchesLoaded);
    onAssign(&KitchenOutlayState::branch, &kitchen_outlay_event::BranchChanged::branch);
}

QCoro::Task<void> KitchenOutlayBloc::onBranchesLoaded(const kitchen_outlay_event::BranchesLoaded&, Emitter& emit) {
    QCoro::Task<QList<BranchModel>> read = m_users.getUserBranches();
    const QList<BranchModel> branches = co_await read;
    if (!emit.isActive())
        co_return;
    emit(withFirstBranch(emit.state(), branches));
}

}  // namespace kavsar::expenses
