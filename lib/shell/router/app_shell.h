#pragma once

#include "shell/router/redirect_rules.h"
#include "toolkit/router/route.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace kavsar {

class ApiClient;

enum class ShellFrameKind { None, Main, AiAssistant };

// What a frame shows of the current shell page.
struct ShellPage {
    QString path;      // without the query
    QString title;     // translated
    bool crm = false;  // the AI assistant's frame opens with its CRM section
};

// A frame around the shell's page area: the main window frame or the AI assistant's frame.
class ShellDecoration : public QWidget {
public:
    using QWidget::QWidget;

    // Places the page area in the frame's own layout; called once, right after it is made.
    virtual void setContent(QWidget* pages) = 0;
    // Called whenever another shell page becomes the current one.
    virtual void showPage(const ShellPage& page) = 0;
};

// The frames features provide. A frame not provided is a plain title above the pages.
struct ShellDecorations {
    std::function<std::unique_ptr<ShellDecoration>(ApiClient&)> main;
    std::function<std::unique_ptr<ShellDecoration>()> aiAssistant;
};

// The frame of the shell route: chooses, for every page, the main frame, the AI assistant's
// frame (in the AI-assistant-only mode) or none, and hands the frame the page's title. A
// frame of another kind replaces the previous one, so a new main frame starts afresh.
class AppShellFrame : public toolkit::router::ShellFrame {
public:
    AppShellFrame(ApiClient& client, ShellDecorations decorations, AiAssistantModeReader aiAssistantMode,
                  std::function<QString(const QString&)> translate, QWidget* parent = nullptr);

    void showLocation(const toolkit::router::RouteState& state) override;
    // Hands the frame the page's title again, as the current translation gives it.
    void retitle();

    ShellFrameKind frameKind() const { return m_kind; }
    ShellDecoration* decoration() const { return m_decoration.get(); }

private:
    QCoro::Task<void> readMode(quint64 generation);
    void arrange();
    std::unique_ptr<ShellDecoration> makeDecoration(ShellFrameKind kind);

    ApiClient& m_client;
    ShellDecorations m_decorations;
    AiAssistantModeReader m_aiAssistantMode;
    std::function<QString(const QString&)> m_translate;
    QString m_path;
    QString m_location;
    bool m_modeRead = false;
    bool m_aiMode = false;
    quint64 m_generation = 0;
    ShellFrameKind m_kind = ShellFrameKind::None;
    std::unique_ptr<ShellDecoration> m_decoration;
};

// The frame a shell path gets: `modeRead` tells whether the mode is known yet.
ShellFrameKind shellFrameKind(const QString& path, bool modeRead, bool aiMode);

}  // namespace kavsar
