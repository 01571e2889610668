#pragma once

#include "demo_server.h"

#include "toolkit/channels/channel_registry.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace toolkit::router {
class Router;
}

namespace kavsar {
class App;
}

namespace kavsar::demo {

// The whole program against the demo server, offscreen, as an end-to-end test drives it:
// fresh preferences and keys in a temporary folder, every address on the demo server.
class DemoProgram {
public:
    DemoProgram();
    ~DemoProgram();

    // Starts the server and the program and waits for the sign-in page; false when either
    // did not come up.
    bool start();

    // Types into the real sign-in page and presses its button; false when the page's fields
    // did not appear.
    bool signIn(const QString& login, const QString& password);

    App& app() { return *m_app; }
    toolkit::router::Router& router();
    DemoServer& server() { return m_server; }

private:
    QTemporaryDir m_dir;
    DemoServer m_server;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<App> m_app;
};

}  // namespace kavsar::demo
