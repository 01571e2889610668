#pragma once

#include <QString>

#include <span>

namespace host {

class PlatformServices;

// One native plug-in: what it does, its channel, and the function that registers its handler,
// or none where this platform has nothing to serve it with (its calls then fail with the
// registry's missing-handler error).
struct NativePlugin {
    QString kind;
    QString channel;
    void (*registerWith)(PlatformServices& services) = nullptr;
};

// The twenty plug-ins in their fixed order of registration.
std::span<const NativePlugin> nativePlugins();

// Registers the handler of every plug-in this platform serves, in the fixed order.
void RegisterNativePlugins(PlatformServices& services);

}  // namespace host
