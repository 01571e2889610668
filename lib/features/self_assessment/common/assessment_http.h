#pragma once

// What the mission, vision and diagnostic clients share: the failure texts as the pages show
// them, and the refusal of a write as the services' own failure.

#include "core/api_client/server_call.h"

#include <QString>

namespace kavsar::self_assessment {

// A refused write as the BackendFailure of its service: the server's "message", else `fallback`.
RefusalStep refusedAsBackendFailure(QString fallback);

// The text of a failure as the pages show it after their own prefix.
QString failureText(const std::exception& error);

}  // namespace kavsar::self_assessment
