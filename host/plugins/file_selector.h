#pragma once

namespace host {

class PlatformServices;

// Open, save and folder dialogs over the main window. Each is shown and awaited: the event
// loop keeps running while it is open.
void registerFileSelector(PlatformServices& services);

}  // namespace host
