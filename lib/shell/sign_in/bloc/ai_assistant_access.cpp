#include "shell/sign_in/bloc/ai_assistant_access.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcAccess, "kavsar.login.ai_access")

}  // namespace

AiAssistantAccess::AiAssistantAccess(PersistentStorage preferences) : m_preferences(std::move(preferences)) {}

QCoro::Task<bool> AiAssistantAccess::isEnabled() const {
    try {
        const QString storeKey = QString::fromLatin1(kKey);
        const std::optional<QString> stored = co_await m_preferences.read(storeKey);
        co_return stored && stored->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    } catch (const std::exception& error) {
        qCWarning(lcAccess) << "the AI-assistant mode cannot be read:" << error.what();
        co_return false;
    }
}

QCoro::Task<void> AiAssistantAccess::enable() const {
    const QString storeKey = QString::fromLatin1(kKey);
    const QString on = QStringLiteral("true");
    co_await m_preferences.write(storeKey, on);
}

QCoro::Task<void> AiAssistantAccess::disable() const {
    const QString storeKey = QString::fromLatin1(kKey);
    // Absent is off already: the sign-in page, which leaves the mode at every opening, writes
    // nothing on a first start (each write commits the file to the disk).
    bool absent = false;
    try {
        const std::optional<QString> stored = co_await m_preferences.read(storeKey);
        absent = !stored;
    } catch (const std::exception&) {
        // An unreadable value is overwritten below.
    }
    if (absent)
        co_return;
    const QString off = QStringLiteral("false");
    co_await m_preferences.write(storeKey, off);
}

QCoro::Task<void> storeAiAssistantMode(AiAssistantAccess access, bool on) {
    try {
        if (on) {
            co_await access.enable();
        } else {
            co_await access.disable();
        }
    } catch (const std::exception& error) {
        qCWarning(lcAccess) << "the AI-assistant mode cannot be stored:" << error.what();
    }
}

}  // namespace kavsar
