#include "shell/auth/authentication_bloc.h"

#include "core/records/user/role_permissions.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcAuthentication, "kavsar.authentication")

AuthStatus toAuthStatus(UserAuthenticationStatus status) {
    switch (status) {
    case UserAuthenticationStatus::signedIn:
        return AuthStatus::Authenticated;
    case UserAuthenticationStatus::signedOut:
        return AuthStatus::Unauthenticated;
    case UserAuthenticationStatus::unknown:
        break;
    }
    return AuthStatus::Unknown;
}

}  // namespace

AuthenticationBloc::AuthenticationBloc(UserRepository& users, QObject* parent)
    : Bloc(AuthenticationState{}, parent), m_users(users) {
    on(&AuthenticationBloc::onStatusChanged);
    on(&AuthenticationBloc::onLoggedOut);
    m_subscription = m_users.onAuthenticationStatus(
        this, [this](UserAuthenticationStatus status) { add(AuthenticationStatusChanged{status}); });
}

void AuthenticationBloc::close() {
    QObject::disconnect(m_subscription);
    Bloc::close();
}

void AuthenticationBloc::onStatusChanged(const AuthenticationStatusChanged& event, Emitter& emit) {
    const AuthStatus next = toAuthStatus(event.status);
    if (next == AuthStatus::Unauthenticated && emit.state().status != AuthStatus::Unauthenticated) {
        // A restriction of the permission catalogue belongs to the business that was signed in;
        // the next user starts from the full catalogue.
        resetCategorizedPermissions();
    }
    emit(AuthenticationState{next});
}

QCoro::Task<void> AuthenticationBloc::onLoggedOut(const LoggedOut&, Emitter&) {
    // The state follows the token store, not this handler: a failed sign-out leaves the state
    // as the store reports it and is not shown to anyone.
    UserRepository& users = m_users;
    try {
        co_await users.signOut();
    } catch (const std::exception& e) {
        qCWarning(lcAuthentication) << "sign-out failed:" << e.what();
    }
}

}  // namespace kavsar
