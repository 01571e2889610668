#include "core/api_client/network_info/network_backend.h"

#include <optional>

namespace kavsar {

namespace {

struct Registry {
    std::optional<NetworkBackend> backend;
    std::function<void()> loader;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void NetworkBackend::install(NetworkBackend backend) {
    registry().backend = backend;
}

void NetworkBackend::setLoader(std::function<void()> loader) {
    registry().loader = std::move(loader);
}

const NetworkBackend* NetworkBackend::get() {
    Registry& state = registry();
    if (!state.backend && state.loader)
        state.loader();
    return state.backend ? &*state.backend : nullptr;
}

}  // namespace kavsar
