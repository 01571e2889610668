#pragma once

#include "host/platform_services.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Starts the application and gives its root view, which becomes the window's only content.
// It reaches the native plug-ins through the registry it is handed. An error or no view
// means the application cannot run. A view made as a child of `window` is placed without
// being moved, which would polish its whole subtree again under the application style sheet.
using ApplicationEntry = std::function<QCoro::Task<std::unique_ptr<QWidget>>(
    std::vector<std::string> arguments, toolkit::channels::ChannelRegistry& channels, QWidget* window)>;

// The program's main window. It stays off screen until the application's root view has drawn
// its first frame (drawn off screen), so the user never sees an empty window; then it shows
// itself in its normal state.
class HostWindow : public QWidget {
    Q_OBJECT

public:
    HostWindow(ApplicationEntry entry, std::vector<std::string> arguments,
               PlatformServices::UrlOpener openUrl = defaultUrlOpener());
    ~HostWindow() override;

    static PlatformServices::UrlOpener defaultUrlOpener();

    // Creates the native window, hidden, at the request scaled to the monitor of `origin`,
    // registers the native plug-ins and starts the application. False when the native window
    // cannot be created.
    bool open(const QString& title, const QPoint& origin, const QSize& size);

    PlatformServices& platformServices() { return m_services; }
    QWidget* content() const { return m_content; }
    // Whether the window is on screen (after the content's first frame).
    bool isRevealed() const { return m_revealed; }

    // Shows and activates the window: at once when it is revealed already, otherwise when the
    // first frame comes.
    void requestShow();

Q_SIGNALS:
    // The content has drawn its first frame and the window is on screen.
    void firstFrame();
    // The application failed before it had a root view; the window never shows.
    void applicationFailed();

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QCoro::Task<void> startApplication();
    void attachContent(std::unique_ptr<QWidget> view);
    void reveal();

    ApplicationEntry m_entry;
    std::vector<std::string> m_arguments;
    PlatformServices m_services;
    QPointer<QWidget> m_content;
    bool m_revealed = false;
    bool m_activateOnReveal = false;
};

// The program: opens the main window (mainWindowRequest) and runs the event loop. 0 after the
// loop ended (the window was closed); 1 when the window cannot be created or the application
// could not build its root view.
int run(ApplicationEntry entry, std::vector<std::string> arguments);

}  // namespace host
