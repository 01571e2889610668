#include "core/repositories/stored_branches.h"

#include "core/repositories/user_repository.h"

#include <QLoggingCategory>

#include <exception>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcStoredBranches, "kavsar.stored_branches")

}  // namespace

QCoro::Task<QList<BranchModel>> storedBranchesOrNone(const UserRepository& users) {
    QList<BranchModel> stored;
    try {
        QCoro::Task<QList<BranchModel>> reading = users.getUserBranches();
        stored = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcStoredBranches).noquote() << "branches:" << error.what();
    } catch (...) {
        qCWarning(lcStoredBranches) << "branches: not readable";
    }
    co_return stored;
}

}  // namespace kavsar
