#include "features/self_assessment/vision/business_vision_service.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/self_assessment/common/questionnaire_run.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

QCoro::Task<QList<VisionSection>> BusinessVisionService::fetchQuestions(QString lang) {
    // The bare list of a 200; a refusal lists no questions, whatever its body holds.
    auto sending = sendRequest(m_client, ServerRequest::get(QStringLiteral("business-vision/questions"),
                                                            {{QStringLiteral("lang"), lang}}, Accepts::json()));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_array())
        throw toolkit::json::JsonTypeError("questions", "array", toolkit::json::kindName(answer.body()));
    QList<VisionSection> sections = toolkit::json::readList<VisionSection>(answer.body(), "questions");
    co_return sections;
}

QCoro::Task<std::optional<BusinessVisionResult>> BusinessVisionService::fetchExistingVision(QString businessId) {
    auto sending = sendForAnswer(
        m_client, ServerRequest::get(QStringLiteral("business-vision/by-business/") + pathSegment(businessId), {},
                                     Accepts::successTrue()));
    const std::optional<ServerAnswer> answer = co_await sending;
    std::optional<BusinessVisionResult> vision;
    if (answer)
        vision = answer->record<BusinessVisionResult>();
    co_return vision;
}

QCoro::Task<BusinessVisionResult> BusinessVisionService::runVision(QList<VisionAnswer> answers, QString businessId,
                                                                   QString language) {
    return runQuestionnaire<BusinessVisionResult>(
        m_client, QStringLiteral("business-vision/run"),
        {std::move(businessId), std::nullopt, std::move(language), toolkit::json::toValue(answers)},
        refusedAsPlain(QStringLiteral("Vision generation failed")));
}

QCoro::Task<BusinessVisionResult> BusinessVisionService::updateVision(BusinessVisionResult vision) {
    ServerRequest request = ServerRequest::put(QStringLiteral("business-vision/") + pathSegment(vision.id),
                                               boost::json::value(vision.toJson()), Accepts::successTrue());
    request.refused = refusedAsPlain(QStringLiteral("Vision update failed"));
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    BusinessVisionResult stored = answer.record<BusinessVisionResult>();
    co_return stored;
}

}  // namespace kavsar::self_assessment
