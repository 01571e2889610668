#pragma once

#include "core/config/deployment_config.h"

#include <QCoroTask>
#include <QList>

#include <chrono>

namespace kavsar {

// A TCP connection to each target at once: true as soon as one opens, false once all have
// failed or `timeout` has passed.
QCoro::Task<bool> connectToAny(QList<ProbeTarget> targets, std::chrono::milliseconds timeout);

}  // namespace kavsar
