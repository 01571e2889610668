#include "core/identity/loopback_listener.h"

#include "core/api_client/network_info/network_backend.h"

namespace kavsar {

namespace {

LoopbackListenerMaker& listenerMaker() {
    static LoopbackListenerMaker maker = nullptr;
    return maker;
}

}  // namespace

QString LoopbackCallback::value(const QString& name) const {
    for (const auto& [key, value] : values) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool LoopbackCallback::has(const QString& name) const {
    for (const auto& item : values) {
        if (item.first == name) {
            return true;
        }
    }
    return false;
}

void registerLoopbackListenerMaker(LoopbackListenerMaker maker) {
    listenerMaker() = maker;
}

LoopbackListener* makeLoopbackListener(LoopbackListener::Responder responder, QObject* parent) {
    if (!listenerMaker()) {
        // The maker comes with the network backend: asking for it loads them both.
        NetworkBackend::get();
    }
    return listenerMaker() ? listenerMaker()(std::move(responder), parent) : nullptr;
}

}  // namespace kavsar
