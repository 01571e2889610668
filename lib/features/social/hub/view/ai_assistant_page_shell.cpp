#include "features/social/hub/view/ai_assistant_page_shell.h"

#include "features/social/hub/widgets/assistant_frame.h"
#include "kit/widgets/flush_layouts.h"

#include <QVBoxLayout>

namespace kavsar::social {

AiAssistantPageShell::AiAssistantPageShell(Tr& tr, AssistantSession session, std::function<void(const QString&)> go,
                                           QWidget* parent)
    : ShellDecoration(parent), m_session(std::move(session)), m_go(std::move(go)) {
    setObjectName(QStringLiteral("aiAssistantPageShell"));
    auto* column = flushColumn(this);
    m_frame = new AssistantFrame(tr, this);
    column->addWidget(m_frame);
    connect(m_frame, &AssistantFrame::sectionChosen, this, [this](DashboardSection section) {
        if (m_go)
            m_go(section == DashboardSection::crm ? QStringLiteral("/ai-crm-dashboard")
                                                  : QStringLiteral("/socialdash"));
    });
    connect(m_frame, &AssistantFrame::logoutRequested, this, [this] { leaveAssistant(this, m_session); });
}

void AiAssistantPageShell::setContent(QWidget* pages) {
    m_frame->setBody(pages);
}

void AiAssistantPageShell::showPage(const ShellPage& page) {
    m_frame->setTitle(page.title);
    m_frame->setSection(page.crm ? DashboardSection::crm : DashboardSection::social);
}

}  // namespace kavsar::social
