#pragma once

#include "features/manufacturing/common/manufacture_errors.h"
#include "toolkit/bloc/status_steps.h"

#include <QCoroTask>

#include <exception>

namespace kavsar::manufacturing {

// Awaits a cost type request that answers whether the server took it, run inside a handler:
// `success` or `failure` as the status while the handler's run still counts, and a thrown
// failure with the cost type failure text.
template <typename Emitter, typename Status>
QCoro::Task<void> emitCostTypeOutcome(Emitter& emit, QCoro::Task<bool> request, Status success, Status failure) {
    try {
        const bool taken = co_await request;
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, taken ? success : failure);
    } catch (...) {
        emitCostTypeFailure(emit, failure, std::current_exception());
    }
}

}  // namespace kavsar::manufacturing
