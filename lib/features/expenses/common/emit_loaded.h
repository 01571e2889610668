#pragma once

// Only the expense state containers' own .cpp files include this header.

#include "toolkit/bloc/bloc.h"

#include <QCoroTask>
#include <QList>

namespace kavsar::expenses {

// Waits for `loading` and emits the state with `field` set to the list it gives, unless the
// handler's run no longer counts by then; a failed load throws to the handler.
template <typename State, typename T>
QCoro::Task<void> emitLoaded(toolkit::bloc::Emitter<State> emit, QList<T> State::*field,
                             QCoro::Task<QList<T>> loading) {
    QList<T> values = co_await loading;
    if (!emit.isActive())
        co_return;
    State next = emit.state();
    next.*field = std::move(values);
    emit(std::move(next));
}

}  // namespace kavsar::expenses
