#pragma once

#include "core/records/branch/branch_model.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace kavsar {
class UserRepository;
}

namespace kavsar::manufacturing {

// The signed-in user's branches; none when the stored list cannot be read, so that nothing is
// listed.
QCoro::Task<QList<BranchModel>> userBranchesOrNone(UserRepository& users);

// `state` holding `branches`, the first one chosen (none when there is none).
template <typename State>
State withFirstBranch(State state, const QList<BranchModel>& branches) {
    state.branches = branches;
    state.branch = branches.isEmpty() ? std::nullopt : std::optional(branches.first());
    return state;
}

}  // namespace kavsar::manufacturing
