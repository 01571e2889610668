#include "shell/router/redirect_rules.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "shell/router/route_lists.h"

#include <QUrl>

namespace kavsar {

namespace {

const QString kAiAssistantModeKey = QStringLiteral("ai_assistant_access_mode");
const QString kLogin = QStringLiteral("/login");
const QString kHome = QStringLiteral("/a");
const QString kSocialDashboard = QStringLiteral("/socialdash");

}  // namespace

AiAssistantModeReader aiAssistantModeFromPreferences(PersistentStorage preferences) {
    return [preferences]() -> QCoro::Task<bool> {
        try {
            const std::optional<QString> stored = co_await preferences.read(kAiAssistantModeKey);
            co_return stored && stored->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        } catch (const std::exception&) {
            co_return false;
        }
    };
}

QString encodeUriComponent(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'()"));
}

std::optional<QString> roleDashboardLocation(const QString& role, const QString& userId, const QString& firstName) {
    if (role == QStringLiteral("DELIVERY")) {
        return QStringLiteral("/delivery-dashboard?userId=") + userId;
    }
    static const QHash<QString, QString> byName{
        {QStringLiteral("AGENT"), QStringLiteral("/agent-dashboard")},
        {QStringLiteral("TRADER"), QStringLiteral("/trader-dashboard")},
        {QStringLiteral("ISHLAB_CHIQARUVVCHI"), QStringLiteral("/production-dashboard")},
        {QStringLiteral("RORAVUZU"), QStringLiteral("/warehouse-dashboard")},
    };
    const auto found = byName.find(role);
    if (found == byName.end()) {
        return std::nullopt;
    }
    return *found + QStringLiteral("?username=") + encodeUriComponent(firstName);
}

RedirectRules::RedirectRules(std::function<AuthStatus()> authStatus, AiAssistantModeReader aiAssistantMode,
                             const UserStorage& session)
    : m_authStatus(std::move(authStatus)), m_aiAssistantMode(std::move(aiAssistantMode)), m_session(&session) {}

QCoro::Task<std::optional<QString>> RedirectRules::redirect(QString path) const {
    // Copies: the router may be gone when a read completes.
    const AiAssistantModeReader readMode = m_aiAssistantMode;
    const UserStorage* session = m_session;

    const bool authFree = isAuthFreeRoute(path);
    // Unknown (the token store has not reported yet) counts as signed in.
    if (m_authStatus() == AuthStatus::Unauthenticated) {
        co_return authFree ? std::nullopt : std::optional<QString>(kLogin);
    }
    bool aiMode = false;
    if (readMode) {
        aiMode = co_await readMode();
    }
    if (aiMode && !isAiAssistantAllowedRoute(path)) {
        co_return kSocialDashboard;
    }
    if (authFree) {
        co_return aiMode ? kSocialDashboard : kHome;
    }
    if (path != kHome) {
        co_return std::nullopt;
    }
    const QStringList roles = co_await session->fetchCoreRoles();
    const std::optional<UserModel> user = co_await session->getCurrentUser();
    if (roles.size() != 1 || !user) {
        co_return std::nullopt;
    }
    QString userId;
    if (roles.first() == QStringLiteral("DELIVERY")) {
        userId = co_await session->fetchUserId();
    }
    co_return roleDashboardLocation(roles.first(), userId, user->firstName);
}

QCoro::Task<bool> businessHasSalesPlan(ApiClient& client) {
    ServerRequest request = ServerRequest::get(QStringLiteral("planning/branch-and-sales-details/") + kBusinessIdSlot,
                                               {}, Accepts::envelope());
    request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    request.needsToken = true;
    // A refused plan is no plan; it does not end the session on its way to the first screen.
    request.signsOutOnRefusal = false;
    try {
        QCoro::Task<std::optional<ServerAnswer>> asking = sendForAnswer(client, std::move(request));
        const std::optional<ServerAnswer> answer = co_await asking;
        co_return answer && answer->hasObject();
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace kavsar
