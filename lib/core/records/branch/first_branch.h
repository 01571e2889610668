#pragma once

#include "core/records/branch/branch_model.h"

#include <QList>

#include <optional>

namespace kavsar {

// A page's `state` holding the user's `branches`, the first one chosen (none when there is none).
template <typename State>
State withFirstBranch(State state, const QList<BranchModel>& branches) {
    state.branches = branches;
    state.branch = branches.isEmpty() ? std::nullopt : std::optional(branches.first());
    return state;
}

}  // namespace kavsar
