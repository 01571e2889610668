#pragma once

#include "core/repositories/user_repository.h"
#include "toolkit/bloc/bloc.h"

#include <variant>

namespace kavsar {

enum class AuthStatus { Unknown, Authenticated, Unauthenticated };

struct AuthenticationState {
    AuthStatus status = AuthStatus::Unknown;

    bool operator==(const AuthenticationState&) const = default;
};

struct AuthenticationStatusChanged {
    UserAuthenticationStatus status = UserAuthenticationStatus::unknown;

    bool operator==(const AuthenticationStatusChanged&) const = default;
};

struct LoggedOut {
    bool operator==(const LoggedOut&) const = default;
};

using AuthenticationEvent = std::variant<AuthenticationStatusChanged, LoggedOut>;

// The one application-wide answer to whether a user is signed in. It mirrors the token
// store's status and never decides it itself: sign-out only asks the repository to drop the
// token, and the state follows when the store reports it.
class AuthenticationBloc : public toolkit::bloc::Bloc<AuthenticationEvent, AuthenticationState> {
public:
    explicit AuthenticationBloc(UserRepository& users, QObject* parent = nullptr);

    AuthStatus status() const { return state().status; }

    void close() override;

private:
    void onStatusChanged(const AuthenticationStatusChanged& event, Emitter& emit);
    QCoro::Task<void> onLoggedOut(const LoggedOut& event, Emitter& emit);

    UserRepository& m_users;
    QMetaObject::Connection m_subscription;
};

}  // namespace kavsar
