#pragma once

// A form's state after a write sent once (lost_answer.h) came back, for a state container whose
// state has a `status` and an `errorText`.

#include "core/repositories/lost_answer.h"

#include <QString>

#include <exception>

namespace kavsar {

// Emits `done` as the status of a stored write. One whose outcome is not known may be stored:
// `failure` with the words kOutcomeUnknownKey, the form kept as it is so that nothing goes out
// until the records can say. A failed write is thrown, for the handler's own error step.
template <typename Emit, typename Status>
void emitWriteOutcome(const Emit& emit, const WriteResult& result, Status done, Status failure) {
    if (result.outcome == WriteOutcome::Failed)
        std::rethrow_exception(result.failure);
    auto next = emit.state();
    if (result.outcome == WriteOutcome::Unknown) {
        next.status = failure;
        next.errorText = QString::fromLatin1(kOutcomeUnknownKey);
    } else {
        next.status = done;
    }
    emit(next);
}

}  // namespace kavsar
