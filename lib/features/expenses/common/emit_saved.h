#pragma once

// Only the expense state containers' own .cpp files include this header.

#include "features/expenses/common/outlay_errors.h"
#include "toolkit/bloc/bloc.h"
#include "toolkit/bloc/status_steps.h"

#include <QCoroTask>

#include <exception>

namespace kavsar::expenses {

// Waits for `saving`, sent once the state showed the save under way, and emits `done` as the
// status unless the handler's run no longer counts by then; a failed save is the shared error
// step's `failure`.
template <typename State, typename Status>
QCoro::Task<void> emitSaved(toolkit::bloc::Emitter<State> emit, QCoro::Task<void> saving, Status done, Status failure) {
    try {
        co_await saving;
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, done);
    } catch (...) {
        emitOutlayFailure(emit, failure, std::current_exception());
    }
}

}  // namespace kavsar::expenses
