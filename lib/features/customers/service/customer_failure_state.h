#pragma once

// Only the customers' state containers' own .cpp files include this header.

#include "core/repositories/failure_text.h"
#include "toolkit/bloc/status_steps.h"

#include <QString>

#include <exception>

namespace kavsar::customers {

// The customers containers' failure state, unless the handler's run no longer counts: `failure`
// as the status, in the error model's words for a failure of the server or of the connection;
// any other failure, or none, keeps the text the state had.
template <typename Emit, typename Status>
void emitCustomerFailure(const Emit& emit, Status failure, std::exception_ptr error) {
    toolkit::bloc::emitFailure(
        emit, failure, [&error](const QString& previous) { return connectionFailureText(error).value_or(previous); });
}

}  // namespace kavsar::customers
