// The identity-provider kit and the loopback listener, registered as the features library
// loads (see DeferredIdentityKit and makeLoopbackListener).

#include "core/network/identity/identity_kit.h"
#include "core/network/identity/loopback_redirect.h"

namespace kavsar {

namespace {

std::unique_ptr<IdentityProviders> makeIdentityKit(IdentityKitSettings settings, BrowserLauncher openUrl) {
    return std::make_unique<IdentityKit>(std::move(settings), std::move(openUrl));
}

LoopbackListener* makeLoopbackRedirect(LoopbackListener::Responder responder, QObject* parent) {
    return new LoopbackRedirect(std::move(responder), parent);
}

struct RegisterIdentityMakers {
    RegisterIdentityMakers() {
        registerIdentityKitMaker(&makeIdentityKit);
        registerLoopbackListenerMaker(&makeLoopbackRedirect);
    }
} registerIdentityMakers;

}  // namespace

}  // namespace kavsar
