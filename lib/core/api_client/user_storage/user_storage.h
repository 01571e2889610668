#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/user/user_model.h"
#include "core/storage/persistent_storage.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// The session of the signed-in user in the preferences store: business id, user id, the
// user record, the permission codes and the branches. Absent values read as empty. A
// stored value that does not decode also reads as absent or empty (and is logged), so a
// damaged preferences file cannot stop the program from starting; a failure of the store
// itself is StorageException.
class UserStorage {
public:
    static constexpr const char* kBusinessId = "__business_id__";
    static constexpr const char* kUserId = "__user_id__";
    static constexpr const char* kUserData = "__user_data__";
    static constexpr const char* kPermissions = "__user_permissions__";
    static constexpr const char* kBranches = "__user_branches__";

    // The permission codes that name a role with a dashboard of its own, in this order.
    static const QStringList& coreRoles();

    explicit UserStorage(PersistentStorage storage);

    QCoro::Task<QString> fetchBusinessID() const;
    QCoro::Task<void> setBusinessId(QString businessId) const;
    QCoro::Task<QString> fetchUserId() const;
    QCoro::Task<void> setUserId(QString userId) const;
    QCoro::Task<std::optional<UserModel>> getCurrentUser() const;
    // Stored with an empty "password".
    QCoro::Task<void> setUser(UserModel user) const;
    QCoro::Task<QStringList> fetchPermissions() const;
    QCoro::Task<void> setPermissions(QStringList permissions) const;
    // The stored core roles, each once, in the order they first occur.
    QCoro::Task<QStringList> fetchCoreRoles() const;
    QCoro::Task<QList<BranchModel>> fetchBranches() const;
    QCoro::Task<void> setBranches(QList<BranchModel> branches) const;
    // Writes "[]" or "" under all five keys (they stay present).
    QCoro::Task<void> clearOnLogout() const;

private:
    QCoro::Task<QString> readText(const char* key) const;

    PersistentStorage m_storage;
};

}  // namespace kavsar
