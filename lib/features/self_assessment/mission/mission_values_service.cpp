#include "features/self_assessment/mission/mission_values_service.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/server_request.h"
#include "features/self_assessment/common/assessment_http.h"

namespace kavsar::self_assessment {

QCoro::Task<std::optional<MissionValuesModel>> MissionValuesService::fetchForCurrentBusiness() {
    // The server's "none stored": a 404, or a 200 whose "success" is not true. Any other refusal
    // loaded nothing: read as "none", an edit opened from it would save over the stored record.
    Accepts accepts = Accepts::successTrue();
    accepts.nothingStatuses = {404};
    ServerRequest request = ServerRequest::get(QStringLiteral("business-mission-values/by-business/") + kBusinessIdSlot,
                                               {}, std::move(accepts));
    std::optional<MissionValuesModel> record;
    try {
        auto sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        if (!answer.nothingStored() && answer.hasObject())
            record = answer.record<MissionValuesModel>();
    } catch (const ServerRefusal& refusal) {
        if (refusal.statusCode() != 200)
            throw;
    }
    co_return record;
}

QCoro::Task<MissionValuesModel> MissionValuesService::save(MissionValuesModel model) {
    ServerRequest request = ServerRequest::post(QStringLiteral("business-mission-values"),
                                                boost::json::value(model.toJson()), Accepts::successTrue());
    request.refused = refusedAsBackendFailure(QStringLiteral("Failed to save mission & values"));
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.object().is_object())
        throw BackendFailure(answer.message().value_or(QStringLiteral("Failed to save mission & values")));
    MissionValuesModel saved = answer.record<MissionValuesModel>();
    co_return saved;
}

}  // namespace kavsar::self_assessment
