#pragma once

namespace host {

class PlatformServices;

// Control of the main window for the application's window options. Options this platform
// cannot honour (a hidden title bar, intercepting close, leaving the taskbar) fail with a
// platform error rather than being dropped silently.
void registerWindowManager(PlatformServices& services);

}  // namespace host
