#pragma once

#include <QCoroTask>
#include <QSize>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {

// The options of the main window, applied once at start-up.
struct WindowOptions {
    QSize minimumSize{900, 700};  // logical units
    bool preventClose = false;    // closing is not intercepted
    bool skipTaskbar = false;     // the window keeps its taskbar entry
};

// Waits until the window is ready to be shown, then applies, each awaited and in this order:
// the normal title bar with its buttons, the minimum size (with the device pixel ratio), show
// and activate, prevent-close and skip-taskbar. A step the platform refuses, or cannot serve,
// is logged and the others still run: the program starts with the platform's defaults there.
QCoro::Task<void> applyWindowOptions(toolkit::channels::ChannelRegistry& channels, WindowOptions options = {});

}  // namespace kavsar
