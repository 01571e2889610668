#pragma once

#include "demo_server.h"

#include "toolkit/channels/channel_registry.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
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

    // Deployment settings ("NAME=value") that take the place of the demo's own, made once the
    // server listens: a proxy put in front of it, a CA to trust.
    using SettingsFor = std::function<QStringList(DemoServer&)>;

    // Starts the server and the program and waits for the sign-in page; false when either
    // did not come up.
    bool start(const SettingsFor& replaced = {});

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
