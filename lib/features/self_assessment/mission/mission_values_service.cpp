#include "features/self_assessment/mission/mission_values_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "features/self_assessment/common/assessment_http.h"

namespace kavsar::self_assessment {

QCoro::Task<std::optional<MissionValuesModel>> MissionValuesService::fetchForCurrentBusiness() {
    auto readingBusiness = m_client.userStorage().fetchBusinessID();
    const QString businessId = co_await readingBusiness;
    auto sending = sendWithBearer(m_client, "GET",
                                  QStringLiteral("business-mission-values/by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    std::optional<MissionValuesModel> record;
    const std::optional<ServerAnswer> answer = acceptedAnswer(response);
    if (answer && answer->hasObject())
        record = answer->record<MissionValuesModel>();
    co_return record;
}

QCoro::Task<MissionValuesModel> MissionValuesService::save(MissionValuesModel model) {
    auto sending =
        sendWithBearer(m_client, "POST", QStringLiteral("business-mission-values"), boost::json::value(model.toJson()));
    const HttpResponse response = co_await sending;
    const std::optional<ServerAnswer> answer = acceptedAnswer(response);
    if (!answer || !answer->object().is_object())
        throw BackendFailure(refusalMessage(response, QStringLiteral("Failed to save mission & values")));
    MissionValuesModel saved = answer->record<MissionValuesModel>();
    co_return saved;
}

}  // namespace kavsar::self_assessment
