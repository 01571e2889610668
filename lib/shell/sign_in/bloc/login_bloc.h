#pragma once

#include "core/repositories/user_repository.h"
#include "shell/sign_in/bloc/persisted_state_store.h"
#include "toolkit/bloc/bloc.h"
#include "toolkit/protect/protect.h"

#include <QString>

#include <exception>

#include <boost/json.hpp>

#include <variant>

namespace kavsar {

enum class LoginStatus { initial, loading, success, failure };

// "initial", "loading", "success", "failure".
QString toText(LoginStatus status);

// The sign-in form: what was typed, the remember-me choice and the last request's outcome.
struct LoginState {
    QString login;
    QString password;
    LoginStatus status = LoginStatus::initial;
    bool isSaved = false;
    QString errorText;

    // Both filled; nothing is trimmed, so a blank counts.
    bool isValid() const { return !login.isEmpty() && !password.isEmpty(); }

    // The persisted form: the password protected with `protector` while isSaved holds, the
    // empty text otherwise, so it never reaches the store in the clear.
    boost::json::object toJson(const toolkit::protect::DataProtector& protector) const;
    // Strict: a value of another JSON kind or an unknown status throws JsonTypeError. A
    // password that cannot be unprotected reads as empty.
    static LoginState fromJson(const boost::json::value& value, const toolkit::protect::DataProtector& protector);

    bool operator==(const LoginState&) const = default;
};

struct UserLoginChanged {
    QString login;
    bool operator==(const UserLoginChanged&) const = default;
};

struct UserPasswordChanged {
    QString password;
    bool operator==(const UserPasswordChanged&) const = default;
};

struct SaveChanged {
    bool isSaved = false;
    bool operator==(const SaveChanged&) const = default;
};

struct LoginSubmit {
    bool operator==(const LoginSubmit&) const = default;
};

// Signs in with these credentials (a newly registered owner); the form's fields stay.
struct RegisterLoginSubmit {
    QString login;
    QString password;
    bool operator==(const RegisterLoginSubmit&) const = default;
};

using LoginEvent = std::variant<UserLoginChanged, UserPasswordChanged, SaveChanged, LoginSubmit, RegisterLoginSubmit>;

// The state container of the sign-in form. Every LoginBloc shares the one entry "LoginBloc"
// of the persisted-state store: it starts from it and writes every state it reaches back.
// One submit at a time: a submit of either kind while a sign-in is loading is dropped.
class LoginBloc : public toolkit::bloc::Bloc<LoginEvent, LoginState> {
public:
    static constexpr const char* kStoreKey = "LoginBloc";

    LoginBloc(UserRepository& users, PersistedStateStore& store, QObject* parent = nullptr);

    // The text the latest failure carried itself, empty when it carried none. (A failure
    // without a text leaves the state's errorText as it was, which may be an older one's.)
    const QString& lastFailureText() const { return m_lastFailureText; }
    // The latest failure of the client itself (no connection, a refused certificate, an answer
    // the server refused), for words in the user's language; null after another failure.
    const std::exception_ptr& lastClientFailure() const { return m_lastClientFailure; }

    boost::json::object toJson(const LoginState& state) const;
    LoginState fromJson(const boost::json::value& value) const;

private:
    void restore();
    void persist() const;
    QCoro::Task<void> signIn(LoginRequestModel request, bool registration, Emitter& emit);
    QCoro::Task<void> onSubmit(const LoginSubmit& event, Emitter& emit);
    QCoro::Task<void> onRegisterSubmit(const RegisterLoginSubmit& event, Emitter& emit);

    UserRepository& m_users;
    PersistedStateStore& m_store;
    QString m_lastFailureText;
    std::exception_ptr m_lastClientFailure;
};

}  // namespace kavsar
