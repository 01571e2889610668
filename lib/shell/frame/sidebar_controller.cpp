#include "shell/frame/sidebar_controller.h"

namespace kavsar {

void SidebarController::open() {
    set(true);
}

void SidebarController::close() {
    set(false);
}

void SidebarController::toggle() {
    set(!m_open);
}

void SidebarController::set(bool open) {
    m_open = open;
    Q_EMIT changed(m_open);
}

}  // namespace kavsar
