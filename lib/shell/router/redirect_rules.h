#pragma once

#include "shell/auth/authentication_bloc.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

class ApiClient;
class PersistentStorage;
class UserStorage;

// Whether the AI-assistant-only mode is on; a failed read counts as off.
using AiAssistantModeReader = std::function<QCoro::Task<bool>()>;

// The mode as kept in the preferences under "ai_assistant_access_mode".
AiAssistantModeReader aiAssistantModeFromPreferences(PersistentStorage preferences);

// `text` percent-encoded as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay,
// every other byte of its UTF-8 form becomes % and two upper-case hex digits.
QString encodeUriComponent(const QString& text);

// The dashboard of a core role ("DELIVERY", "AGENT", "TRADER", "ISHLAB_CHIQARUVVCHI",
// "RORAVUZU"); none for another code. The delivery dashboard takes the user id, the others
// the first name.
std::optional<QString> roleDashboardLocation(const QString& role, const QString& userId, const QString& firstName);

// Where the router shows a location instead of the one asked for. Reads everything afresh on
// each run: the authentication status, the mode, the stored permissions and user.
class RedirectRules {
public:
    RedirectRules(std::function<AuthStatus()> authStatus, AiAssistantModeReader aiAssistantMode,
                  const UserStorage& session);

    // `path` is the location without its query; nothing means "show it as asked".
    QCoro::Task<std::optional<QString>> redirect(QString path) const;

private:
    std::function<AuthStatus()> m_authStatus;
    AiAssistantModeReader m_aiAssistantMode;
    const UserStorage* m_session;
};

// Whether the business has a sales plan on the server: GET
// "planning/branch-and-sales-details/" + business id with the stored token. Every failure,
// and no stored token, is false.
QCoro::Task<bool> businessHasSalesPlan(ApiClient& client);

}  // namespace kavsar
