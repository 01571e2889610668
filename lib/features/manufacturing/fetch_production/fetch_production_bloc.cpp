#include "features/manufacturing/fetch_production/fetch_production_bloc.h"

#include "core/records/branch/first_branch.h"
#include "core/repositories/stored_branches.h"
#include "core/repositories/user_repository.h"

namespace kavsar::manufacturing {

FetchProductionsBloc::FetchProductionsBloc(UserRepository& users, QObject* parent)
    : Bloc(FetchProductionsState{}, parent), m_users(users) {
    on(&FetchProductionsBloc::onBranchesLoaded, toolkit::bloc::droppable());
    onAssign(&FetchProductionsState::branch, &fetch_productions_event::BranchChanged::branch);
    onChange<fetch_productions_event::SearchChanged>(
        [](auto& next, const auto& event) {
            next.searchTerm = event.text.isEmpty() ? std::nullopt : std::optional(event.text);
        },
        toolkit::bloc::debounce(std::chrono::milliseconds(1000)));
}

QCoro::Task<void> FetchProductionsBloc::onBranchesLoaded(const fetch_productions_event::BranchesLaoded&,
                                                         Emitter& emit) {
    QCoro::Task<QList<BranchModel>> readBranches = storedBranchesOrNone(m_users);
    const QList<BranchModel> branches = co_await readBranches;
    if (!emit.isActive())
        co_return;
    emit(withFirstBranch(emit.state(), branches));
}

}  // namespace kavsar::manufacturing
