// The network stack's parts, installed as the features library loads (see NetworkBackend).

#include "core/api_client/network_info/network_backend.h"
#include "core/network/http/http_transport.h"
#include "core/network/http/reachability_probe.h"

namespace kavsar {

namespace {

std::unique_ptr<HttpTransport> makeQtTransport(QObject* owner) {
    return std::make_unique<QtHttpTransport>(owner);
}

struct InstallNetworkBackend {
    InstallNetworkBackend() { NetworkBackend::install({&makeQtTransport, &connectToAny}); }
} installNetworkBackend;

}  // namespace

}  // namespace kavsar
