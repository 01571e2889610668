#include "core/api_client/network_info/network_info.h"

#include "core/api_client/network_info/network_backend.h"

namespace kavsar {

ReachabilityChecker::ReachabilityChecker(QList<ProbeTarget> targets, std::chrono::milliseconds timeout)
    : m_targets(std::move(targets)), m_timeout(timeout) {}

std::shared_ptr<ReachabilityChecker> ReachabilityChecker::shared() {
    static const std::shared_ptr<ReachabilityChecker> checker =
        std::make_shared<ReachabilityChecker>(DeploymentConfig::current().probeTargets);
    return checker;
}

QCoro::Task<bool> ReachabilityChecker::hasConnection() const {
    const NetworkBackend* backend = NetworkBackend::get();
    if (!backend || !backend->connectToAny)
        co_return false;
    QCoro::Task<bool> probing = backend->connectToAny(m_targets, m_timeout);
    co_return co_await probing;
}

NetworkInfoImpl::NetworkInfoImpl(std::shared_ptr<ReachabilityChecker> checker) : m_checker(std::move(checker)) {}

QCoro::Task<bool> NetworkInfoImpl::isConnected() const {
    co_return co_await m_checker->hasConnection();
}

}  // namespace kavsar
