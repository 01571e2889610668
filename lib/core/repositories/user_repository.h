#pragma once

#include "core/api_client/api_client.h"
#include "core/records/branch/branch_model.h"
#include "core/records/login/login_request_model.h"
#include "core/records/user/user_model.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace kavsar {

enum class UserAuthenticationStatus { unknown, signedIn, signedOut };

// "UserAuthenticationStatus." followed by the value's name.
QString toText(UserAuthenticationStatus status);
UserAuthenticationStatus userStatusOf(AuthenticationStatus status);

// Sign-in and sign-out, the session values, and the user lists of a branch.
class UserRepository {
public:
    UserRepository(ApiClient& client, UserStorage& storage);

    // ApiClient::authenticate: the token, user record, user id, business id, branches and
    // permission codes are stored, and only then is the user signed in. Failures reach the
    // caller unchanged.
    QCoro::Task<UserModel> signIn(LoginRequestModel login);
    // Forgets the token, then clears the session; nothing is sent.
    QCoro::Task<void> signOut();

    UserAuthenticationStatus authenticationStatus() const;
    // The listener hears the current status at once, then every change while `context` lives.
    QMetaObject::Connection onAuthenticationStatus(QObject* context,
                                                   std::function<void(UserAuthenticationStatus)> listener) const;

    QCoro::Task<QString> getUserBusinessId() const;
    QCoro::Task<QString> getUserId() const;
    QCoro::Task<QList<BranchModel>> getUserBranches() const;

    QCoro::Task<QList<UserModel>> getTradersByBranch(QString branchId);
    // Users waiting in a branch that match `query` (a bare list); every failure is passed on.
    QCoro::Task<QList<UserModel>> searchUserInWaiting(QString branchId, QString businessId, QString query);
    // Users of a branch by name (first page of 20); every failure ends in the empty list.
    QCoro::Task<QList<UserModel>> searchUsersByBranch(QString branchId, QString name);

private:
    ApiClient& m_client;
    UserStorage& m_storage;
};

}  // namespace kavsar
