#pragma once

// For the clients whose writes must be accepted: the answer, or their own failure.

#include "core/api_client/server_call.h"
#include "features/self_assessment/common/assessment_http.h"

namespace kavsar::self_assessment {

// The accepted answer of `response`; anything else throws Failure(refusalMessage(response, fallback)).
template <typename Failure>
ServerAnswer acceptedOrThrow(const HttpResponse& response, const QString& fallback) {
    std::optional<ServerAnswer> answer = acceptedAnswer(response);
    if (!answer)
        throw Failure(refusalMessage(response, fallback));
    return std::move(*answer);
}

}  // namespace kavsar::self_assessment
