#include "shell/router/app_shell.h"

#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/page_title.h"
#include "shell/router/route_lists.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar {

namespace {

// The frame used until a feature provides its own: the page's title above the pages.
class TitledFrame : public ShellDecoration {
public:
    explicit TitledFrame(const QString& name) : m_title(new QLabel(this)), m_layout(new QVBoxLayout(this)) {
        setObjectName(name);
        m_title->setObjectName(QStringLiteral("shellTitle"));
        m_title->setTextFormat(Qt::PlainText);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(m_title);
    }

    void setContent(QWidget* pages) override { m_layout->addWidget(pages, 1); }

    void showPage(const ShellPage& page) override {
        m_title->setText(page.title);
        setProperty("crm", page.crm);
    }

private:
    QLabel* m_title;
    QVBoxLayout* m_layout;
};

}  // namespace

ShellFrameKind shellFrameKind(const QString& path, bool modeRead, bool aiMode) {
    const bool allowedInMode = isAiAssistantAllowedRoute(path);
    if (allowedInMode && !modeRead) {
        return ShellFrameKind::None;
    }
    if (!allowedInMode || !aiMode) {
        return ShellFrameKind::Main;
    }
    return shouldWrapAiAssistantShell(path) ? ShellFrameKind::AiAssistant : ShellFrameKind::None;
}

AppShellFrame::AppShellFrame(ApiClient& client, ShellDecorations decorations, AiAssistantModeReader aiAssistantMode,
                             std::function<QString(const QString&)> translate, QWidget* parent)
    : ShellFrame(parent),
      m_client(client),
      m_decorations(std::move(decorations)),
      m_aiAssistantMode(std::move(aiAssistantMode)),
      m_translate(std::move(translate)) {
    setObjectName(QStringLiteral("appShell"));
    auto* layout = flushColumn(this);
    layout->addWidget(navigator());
}

void AppShellFrame::showLocation(const toolkit::router::RouteState& state) {
    m_path = state.path;
    m_location = state.location;
    m_modeRead = false;
    const quint64 generation = ++m_generation;
    readMode(generation);
    // The read may have completed already; otherwise the interim frame shows until it does.
    if (generation == m_generation && !m_modeRead) {
        arrange();
    }
}

QCoro::Task<void> AppShellFrame::readMode(quint64 generation) {
    const QPointer<AppShellFrame> self(this);
    const AiAssistantModeReader read = m_aiAssistantMode;
    bool aiMode = false;
    try {
        if (read) {
            aiMode = co_await read();
        }
    } catch (const std::exception&) {
        aiMode = false;
    }
    // A newer page started its own read: this answer is about a page no longer shown.
    if (!self || generation != m_generation) {
        co_return;
    }
    m_modeRead = true;
    m_aiMode = aiMode;
    arrange();
}

void AppShellFrame::arrange() {
    const ShellFrameKind kind = shellFrameKind(m_path, m_modeRead, m_aiMode);
    if (kind != m_kind || (kind != ShellFrameKind::None && !m_decoration)) {
        // The pages move out of the old frame before it goes, so they survive the change.
        if (navigator()->parentWidget() != this) {
            layout()->addWidget(navigator());
        }
        m_decoration = makeDecoration(kind);
        if (m_decoration) {
            // Every frame names the page shown in a title bar of its own.
            m_decoration->setProperty(kShellTitleBar, true);
            m_decoration->setContent(navigator());
            layout()->addWidget(m_decoration.get());
        }
        m_kind = kind;
    }
    retitle();
}

void AppShellFrame::retitle() {
    if (m_decoration) {
        const PageTitle title = pageTitle(m_location);
        const QString shown = title.translated && m_translate ? m_translate(title.text) : title.text;
        m_decoration->setProperty(kShellTitleText, shown);
        m_decoration->showPage({m_path, shown, isAiAssistantCrmRoute(m_path)});
    }
}

std::unique_ptr<ShellDecoration> AppShellFrame::makeDecoration(ShellFrameKind kind) {
    switch (kind) {
    case ShellFrameKind::Main:
        return m_decorations.main ? m_decorations.main(m_client)
                                  : std::make_unique<TitledFrame>(QStringLiteral("mainFrame"));
    case ShellFrameKind::AiAssistant:
        return m_decorations.aiAssistant ? m_decorations.aiAssistant()
                                         : std::make_unique<TitledFrame>(QStringLiteral("aiAssistantFrame"));
    case ShellFrameKind::None:
        break;
    }
    return nullptr;
}

}  // namespace kavsar
