#include "login/bloc/sign_in/ai_assistant_access.h"

#include <QLoggingCategory>

namespace kavsar::login {

namespace {

Q_LOGGING_CATEGORY(lcAccess, "kavsar.login.ai_access")

}  // namespace

AiAssistantAccess::AiAssistantAccess(PersistentStorage preferences) : m_preferences(std::move(preferences)) {}

QCoro::Task<bool> AiAssistantAccess::isEnabled() const {
    try {
        const std::optional<QString> stored = co_await m_preferences.read(QString::fromLatin1(kKey));
        co_return stored && stored->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    } catch (const std::exception& error) {
        qCWarning(lcAccess) << "the AI-assistant mode cannot be read:" << error.what();
        co_return false;
    }
}

QCoro::Task<void> AiAssistantAccess::enable() const {
    co_await m_preferences.write(QString::fromLatin1(kKey), QStringLiteral("true"));
}

QCoro::Task<void> AiAssistantAccess::disable() const {
    co_await m_preferences.write(QString::fromLatin1(kKey), QStringLiteral("false"));
}

}  // namespace kavsar::login
