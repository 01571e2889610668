#include "features/self_assessment/vision/business_vision_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "features/self_assessment/common/accepted_or_throw.h"
#include "features/self_assessment/common/assessment_http.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

QCoro::Task<QList<VisionSection>> BusinessVisionService::fetchQuestions(QString lang) {
    auto sending = sendWithBearer(m_client, "GET", QStringLiteral("business-vision/questions"), {},
                                  {{QStringLiteral("lang"), lang}});
    const HttpResponse response = co_await sending;
    if (!response.data.is_array())
        throw toolkit::json::JsonTypeError("questions", "array", toolkit::json::kindName(response.data));
    QList<VisionSection> sections = toolkit::json::readList<VisionSection>(response.data, "questions");
    co_return sections;
}

QCoro::Task<std::optional<BusinessVisionResult>> BusinessVisionService::fetchExistingVision(QString businessId) {
    auto sending =
        sendWithBearer(m_client, "GET", QStringLiteral("business-vision/by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    std::optional<BusinessVisionResult> vision;
    if (const std::optional<ServerAnswer> answer = acceptedAnswer(response))
        vision = answer->record<BusinessVisionResult>();
    co_return vision;
}

QCoro::Task<BusinessVisionResult> BusinessVisionService::runVision(QList<VisionAnswer> answers, QString businessId,
                                                                   QString language) {
    using toolkit::json::put;
    boost::json::object body;
    put(body, "businessId", businessId);
    put(body, "language", language);
    put(body, "answers", answers);
    auto sending =
        sendWithBearer(m_client, "POST", QStringLiteral("business-vision/run"), boost::json::value(std::move(body)));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = acceptedOrThrow<PlainException>(response, QStringLiteral("Vision generation failed"));
    BusinessVisionResult vision = answer.record<BusinessVisionResult>();
    co_return vision;
}

QCoro::Task<BusinessVisionResult> BusinessVisionService::updateVision(BusinessVisionResult vision) {
    auto sending = sendWithBearer(m_client, "PUT", QStringLiteral("business-vision/") + pathSegment(vision.id),
                                  boost::json::value(vision.toJson()));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = acceptedOrThrow<PlainException>(response, QStringLiteral("Vision update failed"));
    BusinessVisionResult stored = answer.record<BusinessVisionResult>();
    co_return stored;
}

}  // namespace kavsar::self_assessment
