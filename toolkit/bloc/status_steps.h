#pragma once

// The steps that move the state of a container whose state has a `status` (and, for a
// failure, an `errorText`).

namespace toolkit::bloc {

// Emits the state with `status` as its status.
template <typename Emit, typename Status>
void emitStatus(const Emit& emit, Status status) {
    auto next = emit.state();
    next.status = status;
    emit(next);
}

// Unless the handler's run no longer counts, emits the state with `failure` as its status and
// `words(the text it had)` as its text.
template <typename Emit, typename Status, typename Words>
void emitFailure(const Emit& emit, Status failure, Words&& words) {
    if (!emit.isActive())
        return;
    auto failed = emit.state();
    failed.status = failure;
    failed.errorText = words(failed.errorText);
    emit(failed);
}

}  // namespace toolkit::bloc
