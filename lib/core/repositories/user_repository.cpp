#include "core/repositories/user_repository.h"

#include "core/api_client/server_call.h"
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
    try {
        // The server expects the text encoded here and once more by the HTTP client.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(query));
        const QueryItems items{{QLatin1String("businessId"), businessId},
                               {QLatin1String("branchId"), branchId},
                               {QLatin1String("query"), encoded}};
        const QString path = QStringLiteral("user/search-in-waiting");
        const HttpResponse response = co_await m_client.http().get(path, items);
        qCInfo(lcUsers).noquote() << QStringLiteral("📡 Javob status: %1").arg(response.status);
        qCDebug(lcUsers).noquote() << QStringLiteral("📡 Javob body: ") + bodyText(response);
        if (response.status != 200)
            throw PlainException(QStringLiteral("❌ Javob kodi: %1").arg(response.status));
        co_return toolkit::json::readList<UserModel>(response.data, "body");
    } catch (const std::exception& error) {
        qCWarning(lcUsers).noquote() << QStringLiteral("❌ Waiting ichidagi foydalanuvchini izlashda xatolik: ") +
                                            QString::fromUtf8(error.what());
        throw;
    }
}

QCoro::Task<QList<UserModel>> UserRepository::searchUsersByBranch(QString branchId, QString name) {
    try {
        const std::optional<AccessToken> token = co_await m_client.currentToken();
        const QueryItems items{{QLatin1String("name"), name},
                               {QLatin1String("page"), QLatin1String("0")},
                               {QLatin1String("size"), QLatin1String("20")}};
        HttpRequest request = apiRequest("GET", QLatin1String("user/get-user-by-name/") + pathSegment(branchId), items);
        if (token)
            request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
        // A 409 is "nobody of that name"; any other answer but a success is no one found either.
        Accepts accepts = Accepts::successTrue();
        accepts.nothingStatuses = {409};
        QCoro::Task<ServerAnswer> calling = callServer(m_client, std::move(request), std::move(accepts));
        const ServerAnswer answer = co_await calling;
        if (answer.nothingStored() || !answer.hasObject())
            co_return QList<UserModel>();
        co_return answer.read(
            [&answer] { return toolkit::json::Reader(answer.object(), "object").list<UserModel>("content"); });
    } catch (const std::exception& error) {
        qCWarning(lcUsers).noquote() << QStringLiteral("❌ Branch bo'yicha user qidirishda xato: ") +
                                            QString::fromUtf8(error.what());
    }
    co_return QList<UserModel>();
}

}  // namespace kavsar
