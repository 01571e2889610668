#pragma once

// The failure step that ends the handlers of containers whose state has a `status` and an
// `errorText`.

namespace toolkit::bloc {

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
