#pragma once

#include "shell/frame/navigation_view_widget.h"
#include "shell/router/app_shell.h"

#include <memory>

namespace kavsar {
class App;
}

namespace kavsar {

class SidebarController;

// The main window frame over the application's objects: its translations, its client, and
// sign-out through the application-wide AuthenticationBloc. What `options` leaves unset is
// filled from `app`; `sidebar` is the one controller of the run.
std::unique_ptr<ShellDecoration> makeMainFrame(App& app, SidebarController& sidebar, MainFrameOptions options = {});

}  // namespace kavsar
