#include "features/manufacturing/fetch_cost_type/fetch_cost_type_bloc.h"

#include "core/records/branch/first_branch.h"
#include "core/repositories/manufacture_repository.h"
#include "core/repositories/user_repository.h"
#include "features/manufacturing/common/cost_type_outcome.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::manufacturing {

FetchCostTypeBloc::FetchCostTypeBloc(ManufactureRepository& manufacture, UserRepository& users, QObject* parent)
    : Bloc(FetchCostTypeState{}, parent), m_manufacture(manufacture), m_users(users) {
    on(&FetchCostTypeBloc::onBranchesLoaded);
    on(&FetchCostTypeBloc::onDelete);
    onAssign(&FetchCostTypeState::branch, &fetch_cost_type_event::BranchChanged::branch);
}

QCoro::Task<void> FetchCostTypeBloc::onBranchesLoaded(const fetch_cost_type_event::BranchesLoaded&, Emitter& emit) {
    try {
        QCoro::Task<QList<BranchModel>> read = m_users.getUserBranches();
        const QList<BranchModel> branches = co_await read;
        if (!emit.isActive())
            co_return;
        emit(withFirstBranch(emit.state(), branches));
    } catch (...) {
        emitCostTypeFailure(emit, FetchCostTypeStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> FetchCostTypeBloc::onDelete(const fetch_cost_type_event::DeleteCostType& event, Emitter& emit) {
    // Through initial first, so two deletes in a row both end in a change of status.
    toolkit::bloc::emitStatus(emit, FetchCostTypeStatus::initial);
    QCoro::Task<bool> remove = m_manufacture.deleteCostType(event.id);
    QCoro::Task<void> outcome =
        emitCostTypeOutcome(emit, std::move(remove), FetchCostTypeStatus::success, FetchCostTypeStatus::failure);
    co_await outcome;
}

}  // namespace kavsar::manufacturing
