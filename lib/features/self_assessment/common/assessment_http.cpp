#include "features/self_assessment/common/assessment_http.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/repositories/failure_text.h"

namespace kavsar::self_assessment {

RefusalStep refusedAsBackendFailure(QString fallback) {
    return
        [fallback](const ServerRefusal& refusal) { throw BackendFailure(refusal.serverMessage().value_or(fallback)); };
}

QString failureText(const std::exception& error) {
    return ownOrShownReason(error);
}

}  // namespace kavsar::self_assessment
