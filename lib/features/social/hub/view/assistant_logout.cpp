#include "features/social/hub/view/assistant_logout.h"

#include "shell/auth/authentication_bloc.h"

#include <QWidget>

namespace kavsar::social {

QCoro::Task<void> leaveAssistant(QPointer<QWidget> screen, AssistantSession session) {
    auto disabling = session.access.disable();
    co_await std::move(disabling);
    if (screen && screen->isVisible() && session.authentication)
        session.authentication->add(LoggedOut{});
}

}  // namespace kavsar::social
