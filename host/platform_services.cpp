#include "host/platform_services.h"

namespace host {

PlatformServices::PlatformServices(HostWindow& window, UrlOpener openUrl)
    : m_window(window), m_openUrl(std::move(openUrl)) {}

}  // namespace host
