#pragma once

// Only the expense state containers' own .cpp files include this header.

#include "toolkit/bloc/bloc.h"

#include <utility>

namespace kavsar::expenses {

// Emits `result` even when it equals the current state, as two actions that overlap end in
// equal states and each is still announced (the list reloads, the toast shows): the equal one
// passes through `loading` first.
template <typename State, typename Status>
void emitAnnounced(const toolkit::bloc::Emitter<State>& emit, State result, Status loading) {
    if (emit.state() == result) {
        State again = result;
        again.status = loading;
        emit(std::move(again));
    }
    emit(std::move(result));
}

}  // namespace kavsar::expenses
