#pragma once

// What the production area's lists of one branch's records keep: the branches offered, the one
// chosen and the outcome of the last deletion.

#include "core/records/branch/branch_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar::manufacturing {

enum class BranchListStatus { initial, success, failure };

struct BranchListState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    BranchListStatus status = BranchListStatus::initial;
    QString errorText;

    bool operator==(const BranchListState&) const = default;
};

}  // namespace kavsar::manufacturing
