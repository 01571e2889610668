#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/sign_in/bloc/ai_assistant_access.h"

#include <QCoroTask>
#include <QPointer>

namespace kavsar {
class AuthenticationBloc;
}

namespace kavsar::social {

// What the assistant screens need beyond their texts: leaving the AI-assistant-only mode and
// signing out.
struct AssistantSession {
    AiAssistantAccess access;
    QPointer<AuthenticationBloc> authentication;
};

// The logout tile: the AI-assistant-only mode is switched off first; the user is signed out
// only when `screen` is still shown after that (the router then shows the sign-in page).
QCoro::Task<void> leaveAssistant(QPointer<QWidget> screen, AssistantSession session);

}  // namespace kavsar::social
