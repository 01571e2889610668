#include "core/repositories/user_repository.h"

#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcUsers, "kavsar.users", QtWarningMsg)

}  // namespace

QString toText(UserAuthenticationStatus status) {
    switch (status) {
    case UserAuthenticationStatus::unknown:
        return QStringLiteral("UserAuthenticationStatus.unknown");
    case UserAuthenticationStatus::signedIn:
        return QStringLiteral("UserAuthenticationStatus.signedIn");
    case UserAuthenticationStatus::signedOut:
        return QStringLiteral("UserAuthenticationStatus.signedOut");
    }
    return QStringLiteral("UserAuthenticationStatus.unknown");
}

UserAuthenticationStatus userStatusOf(AuthenticationStatus status) {
    switch (status) {
    case AuthenticationStatus::Initial:
        return UserAuthenticationStatus::unknown;
    case AuthenticationStatus::Authenticated:
        return UserAuthenticationStatus::signedIn;
    case AuthenticationStatus::Unauthenticated:
        return UserAuthenticationStatus::signedOut;
    }
    return UserAuthenticationStatus::unknown;
}

UserRepository::UserRepository(ApiClient& client, UserStorage& storage) : m_client(client), m_storage(storage) {}

QCoro::Task<UserModel> UserRepository::signIn(LoginRequestModel login) {
    // The client stores the whole session before it sets the token; storing anything here,
    // after the signed-in state was announced, would let the first screen see half of it.
    QCoro::Task<UserModel> authenticating = m_client.authenticate(std::move(login));
    co_return co_await authenticating;
}

QCoro::Task<void> UserRepository::signOut() {
    co_await m_client.unauthenticate();
    co_await m_storage.clearOnLogout();
}

UserAuthenticationStatus UserRepository::authenticationStatus() const {
    return userStatusOf(m_client.authenticationStatus());
}

QMetaObject::Connection UserRepository::onAuthenticationStatus(
    QObject* context, std::function<void(UserAuthenticationStatus)> listener) const {
    return m_client.onAuthenticationStatus(
        context, [listener = std::move(listener)](AuthenticationStatus status) { listener(userStatusOf(status)); });
}

QCoro::Task<QString> UserRepository::getUserBusinessId() const {
    co_return co_await m_storage.fetchBusinessID();
}

QCoro::Task<QString> UserRepository::getUserId() const {
    co_return co_await m_storage.fetchUserId();
}

QCoro::Task<QList<BranchModel>> UserRepository::getUserBranches() const {
    co_return co_await m_storage.fetchBranches();
}

QCoro::Task<QList<UserModel>> UserRepository::getTradersByBranch(QString branchId) {
    co_return co_await m_client.getTradersByBranch(std::move(branchId));
}

QCoro::Task<QList<UserModel>> UserRepository::searchUserInWaiting(QString branchId, QString businessId, QString query) {
    // The server expects the text encoded here and once more by the HTTP client.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(query));
    const QueryItems items{{QLatin1String("businessId"), businessId},
                           {QLatin1String("branchId"), branchId},
                           {QLatin1String("query"), encoded}};
    // The answer is a bare list, no envelope.
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, ServerRequest::get(QStringLiteral("user/search-in-waiting"), items, Accepts::json()));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return toolkit::json::readList<UserModel>(answer.body(), "body"); });
}

QCoro::Task<QList<UserModel>> UserRepository::searchUsersByBranch(QString branchId, QString name) {
    const QueryItems items{{QLatin1String("name"), name},
                           {QLatin1String("page"), QLatin1String("0")},
                           {QLatin1String("size"), QLatin1String("20")}};
    // A 409 is "nobody of that name"; any other answer but a success is no one found either.
    Accepts accepts = Accepts::successTrue();
    accepts.nothingStatuses = {409};
    ServerRequest request =
        ServerRequest::get(QLatin1String("user/get-user-by-name/") + pathSegment(branchId), items, std::move(accepts));
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
        const std::optional<ServerAnswer> answer = co_await sending;
        if (!answer || answer->nothingStored() || !answer->hasObject())
            co_return QList<UserModel>();
        co_return answer->read(
            [&answer] { return toolkit::json::Reader(answer->object(), "object").list<UserModel>("content"); });
    } catch (const std::exception& error) {
        qCWarning(lcUsers).noquote() << QStringLiteral("❌ Branch bo'yicha user qidirishda xato: ") +
                                            QString::fromUtf8(error.what());
    }
    co_return QList<UserModel>();
}

}  // namespace kavsar
