#include "features/manufacturing/common/user_branches.h"

#include "core/repositories/user_repository.h"

namespace kavsar::manufacturing {

QCoro::Task<QList<BranchModel>> userBranchesOrNone(UserRepository& users) {
    try {
        QCoro::Task<QList<BranchModel>> read = users.getUserBranches();
        QList<BranchModel> branches = co_await read;
        co_return branches;
    } catch (...) {
        co_return QList<BranchModel>();
    }
}

}  // namespace kavsar::manufacturing
