#pragma once

namespace host {

class PlatformServices;

// The computer's screens in logical units, with their device pixel ratio.
void registerScreenInfo(PlatformServices& services);

}  // namespace host
