#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/branch/first_branch.h"

#include <QCoroTask>
#include <QList>

namespace kavsar {
class UserRepository;
}

namespace kavsar::manufacturing {

// The signed-in user's branches; none when the stored list cannot be read, so that nothing is
// listed.
QCoro::Task<QList<BranchModel>> userBranchesOrNone(UserRepository& users);

}  // namespace kavsar::manufacturing
