#include "shell/sign_in/bloc/login_bloc.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"
#include "core/storage/storage_exception.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <array>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcLogin, "kavsar.login")

const std::array<LoginStatus, 4> kStatuses{LoginStatus::initial, LoginStatus::loading, LoginStatus::success,
                                           LoginStatus::failure};

const QString kNoInternet = QStringLiteral("Malumot mavjud emas");

LoginStatus statusFromText(const QString& text) {
    for (LoginStatus status : kStatuses) {
        if (toText(status) == text) {
            return status;
        }
    }
    throw toolkit::json::JsonTypeError("status", "a sign-in status name", "another text");
}

LoginState withStatus(LoginState state, LoginStatus status) {
    state.status = status;
    return state;
}

}  // namespace

QString toText(LoginStatus status) {
    switch (status) {
    case LoginStatus::initial:
        return QStringLiteral("initial");
    case LoginStatus::loading:
        return QStringLiteral("loading");
    case LoginStatus::success:
        return QStringLiteral("success");
    case LoginStatus::failure:
        return QStringLiteral("failure");
    }
    return {};
}

boost::json::object LoginState::toJson(const toolkit::protect::DataProtector& protector) const {
    boost::json::object object;
    toolkit::json::put(object, "login", login);
    toolkit::json::put(object, "password", isSaved ? protector.protectText(password) : QString());
    toolkit::json::put(object, "status", toText(status));
    toolkit::json::put(object, "isSaved", isSaved);
    toolkit::json::put(object, "errorText", errorText);
    return object;
}

LoginState LoginState::fromJson(const boost::json::value& value, const toolkit::protect::DataProtector& protector) {
    const toolkit::json::Reader reader(value, "LoginBloc");
    LoginState state;
    state.login = reader.text("login");
    const QString protectedPassword = reader.text("password");
    if (const boost::json::value* status = reader.find("status")) {
        state.status = statusFromText(toolkit::json::readText(*status, "status"));
    }
    state.isSaved = reader.boolean("isSaved");
    state.errorText = reader.text("errorText");
    if (!protectedPassword.isEmpty()) {
        try {
            state.password = protector.unprotectText(protectedPassword);
        } catch (const toolkit::protect::ProtectError&) {
            qCWarning(lcLogin) << "the remembered password cannot be unprotected; the form starts without it";
        }
    }
    return state;
}

LoginBloc::LoginBloc(UserRepository& users, PersistedStateStore& store, QObject* parent)
    : Bloc(LoginState{}, parent), m_users(users), m_store(store) {
    // One sign-in at a time: a submit while one is waiting is dropped (signIn also refuses a
    // submit of the other kind), so a second click never sends a second request.
    on(&LoginBloc::onSubmit, toolkit::bloc::droppable());
    on(&LoginBloc::onRegisterSubmit, toolkit::bloc::droppable());
    on<UserLoginChanged>([](const UserLoginChanged& event, Emitter& emit) {
        LoginState next = emit.state();
        next.login = event.login;
        emit(next);
    });
    on<UserPasswordChanged>([](const UserPasswordChanged& event, Emitter& emit) {
        LoginState next = emit.state();
        next.password = event.password;
        emit(next);
    });
    on<SaveChanged>([](const SaveChanged& event, Emitter& emit) {
        LoginState next = emit.state();
        next.isSaved = event.isSaved;
        emit(next);
    });
    restore();
    connect(this, &BlocBase::stateChanged, this, [this] { persist(); });
}

boost::json::object LoginBloc::toJson(const LoginState& state) const {
    return state.toJson(m_store.protector());
}

LoginState LoginBloc::fromJson(const boost::json::value& value) const {
    return LoginState::fromJson(value, m_store.protector());
}

void LoginBloc::restore() {
    try {
        const std::optional<boost::json::value> stored = m_store.read(QString::fromLatin1(kStoreKey));
        // Nothing remembered yet: the empty form is what an absent entry reads as, so the first
        // start writes nothing.
        if (!stored)
            return;
        if (!stored->is_null()) {
            LoginState restored = fromJson(*stored);
            // A sign-in that was loading when the program ended is not waiting any more; left as
            // it is, it would refuse every submit.
            if (restored.status == LoginStatus::loading) {
                restored.status = LoginStatus::initial;
            }
            emitState(restored);
        }
    } catch (const std::exception& error) {
        // The entry is rewritten below as the empty form.
        qCWarning(lcLogin) << "the remembered sign-in form cannot be read:" << error.what();
    }
    persist();
}

void LoginBloc::persist() const {
    try {
        m_store.write(QString::fromLatin1(kStoreKey), toJson(state()));
    } catch (const std::exception& error) {
        qCWarning(lcLogin) << "the sign-in form cannot be remembered:" << error.what();
    }
}

QCoro::Task<void> LoginBloc::onSubmit(const LoginSubmit&, Emitter& emit) {
    LoginRequestModel request{emit.state().login, emit.state().password};
    co_await signIn(std::move(request), false, emit);
}

QCoro::Task<void> LoginBloc::onRegisterSubmit(const RegisterLoginSubmit& event, Emitter& emit) {
    LoginRequestModel request{event.login, event.password};
    co_await signIn(std::move(request), true, emit);
}

QCoro::Task<void> LoginBloc::signIn(LoginRequestModel request, bool registration, Emitter& emit) {
    if (emit.state().status == LoginStatus::loading) {
        co_return;
    }
    emit(withStatus(emit.state(), LoginStatus::loading));
    std::optional<QString> failureText;
    std::exception_ptr clientFailure;
    bool failed = false;
    UserModel user;
    try {
        user = co_await m_users.signIn(std::move(request));
    } catch (const NetworkExceptions&) {
        failed = true;
        // The server's message or the status; the client's own name for the status is logged.
        failureText = kavsar::failureText(QStringLiteral("Xatolik yuz berdi"), std::current_exception());
        clientFailure = std::current_exception();
    } catch (const NoInternetConnection&) {
        failed = true;
        failureText = kNoInternet;
    } catch (const std::exception& error) {
        failed = true;
        qCWarning(lcLogin) << "sign-in failed:" << error.what();
    }
    if (!emit.isActive()) {
        co_return;
    }
    if (failed) {
        m_lastFailureText = failureText.value_or(QString());
        m_lastClientFailure = clientFailure;
        LoginState next = withStatus(emit.state(), LoginStatus::failure);
        if (failureText) {
            next.errorText = *failureText;
        }
        emit(next);
        emit(withStatus(emit.state(), LoginStatus::initial));
        co_return;
    }
    const QString prefix =
        registration ? QStringLiteral("👤 Register login bo'ldi: ") : QStringLiteral("👤 Login bo'ldi: ");
    qCInfo(lcLogin).noquote() << prefix + user.username + QStringLiteral(", Role: ") + user.role.name;
    emit(withStatus(emit.state(), LoginStatus::success));
    if (emit.state().isSaved) {
        emit(withStatus(emit.state(), LoginStatus::initial));
    } else {
        emit(LoginState{});
    }
}

}  // namespace kavsar
