// The network stack's parts, installed as the features library loads (see NetworkBackend).

#include "api_client/src/network_info/network_backend.h"
#include "network/http/http_transport.h"
#include "network/http/reachability_probe.h"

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
