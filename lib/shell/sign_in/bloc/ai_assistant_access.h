#pragma once

#include "core/storage/persistent_storage.h"

#include <QCoroTask>

namespace kavsar {

// Remembers on this computer whether the user works in the AI-assistant-only mode: one
// boolean preference, "ai_assistant_access_mode", read afresh by every query; absent is off.
class AiAssistantAccess {
public:
    static constexpr const char* kKey = "ai_assistant_access_mode";

    explicit AiAssistantAccess(PersistentStorage preferences);

    // A value that cannot be read counts as off.
    QCoro::Task<bool> isEnabled() const;
    QCoro::Task<void> enable() const;
    QCoro::Task<void> disable() const;

private:
    PersistentStorage m_preferences;
};

// Turns the mode on or off, for a caller that goes on whether or not it was stored: a store
// that fails is logged, and the mode stays as it was. `access` is held by the call, so the
// caller may go before it ends.
QCoro::Task<void> storeAiAssistantMode(AiAssistantAccess access, bool on);

}  // namespace kavsar
