#pragma once

#include "core/config/deployment_config.h"

#include <QCoroTask>
#include <QList>

#include <chrono>
#include <memory>

namespace kavsar {

// Tells whether the Internet is reachable: a TCP connection to each probe target at once,
// true as soon as one opens, false once all have failed or timed out. Nothing is cached.
class ReachabilityChecker {
public:
    ReachabilityChecker(QList<ProbeTarget> targets, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The process-wide checker over the deployment settings' probe targets.
    static std::shared_ptr<ReachabilityChecker> shared();

    QCoro::Task<bool> hasConnection() const;

    const QList<ProbeTarget>& targets() const { return m_targets; }

private:
    QList<ProbeTarget> m_targets;
    std::chrono::milliseconds m_timeout;
};

// The reachability probe of a client object.
class NetworkInfoImpl {
public:
    explicit NetworkInfoImpl(std::shared_ptr<ReachabilityChecker> checker);

    QCoro::Task<bool> isConnected() const;

private:
    std::shared_ptr<ReachabilityChecker> m_checker;
};

}  // namespace kavsar
