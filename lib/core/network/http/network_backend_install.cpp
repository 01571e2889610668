// The network stack's parts, installed as the features library loads (see NetworkBackend).

#include "core/api_client/network_info/network_backend.h"
#include "core/network/http/http_transport.h"
#include "core/network/http/reachability_probe.h"
#include "core/network/http/trusted_certificates.h"

namespace kavsar {

namespace {

std::unique_ptr<HttpTransport> makeQtTransport(QObject* owner) {
    // Every session starts with a request, so no connection is made before this.
    trustConfiguredCertificates();
    return std::make_unique<QtHttpTransport>(owner);
}

struct InstallNetworkBackend {
    InstallNetworkBackend() { NetworkBackend::install({&makeQtTransport, &connectToAny}); }
} installNetworkBackend;

}  // namespace

}  // namespace kavsar
