#pragma once

#include "core/records/branch/branch_model.h"

#include <QCoroTask>
#include <QList>

namespace kavsar {

class UserRepository;

// The signed-in user's stored branches; none when the stored list cannot be read (a console
// line then), so that a page lists no branch of its own rather than never loading.
QCoro::Task<QList<BranchModel>> storedBranchesOrNone(const UserRepository& users);

}  // namespace kavsar
