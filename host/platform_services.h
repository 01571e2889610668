#pragma once

#include "toolkit/channels/channel_registry.h"

#include <QUrl>

#include <functional>

namespace host {

class HostWindow;

// What the native plug-ins of this platform work with: the one channel registry through
// which the application reaches them, the main window and the system's URL handler.
class PlatformServices {
public:
    // Hands a URL to the system's handler (browser, dialler, mail program); false when none took it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    PlatformServices(HostWindow& window, UrlOpener openUrl);
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    toolkit::channels::ChannelRegistry& channels() { return m_channels; }
    HostWindow& window() { return m_window; }
    bool openUrl(const QUrl& url) const { return m_openUrl(url); }

private:
    HostWindow& m_window;
    UrlOpener m_openUrl;
    toolkit::channels::ChannelRegistry m_channels;
};

}  // namespace host
