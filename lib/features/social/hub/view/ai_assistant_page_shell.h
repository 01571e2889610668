#pragma once

// The frame the router puts around the AI-assistant pages in the AI-assistant-only mode: the
// dashboard's title bar, section menu and logout, so the user can always switch sections and
// sign out. Choosing a section goes to its dashboard (also the current one).

#include "core/page_fwd.h"
#include "features/social/hub/view/assistant_logout.h"
#include "shell/router/app_shell.h"

#include <functional>

namespace kavsar::social {

class AssistantFrame;

class AiAssistantPageShell : public ShellDecoration {
    Q_OBJECT

public:
    // `go` replaces the current location.
    AiAssistantPageShell(Tr& tr, AssistantSession session, std::function<void(const QString&)> go,
                         QWidget* parent = nullptr);

    void setContent(QWidget* pages) override;
    void showPage(const ShellPage& page) override;

    AssistantFrame* frame() const { return m_frame; }

private:
    AssistantSession m_session;
    std::function<void(const QString&)> m_go;
    AssistantFrame* m_frame;
};

}  // namespace kavsar::social
