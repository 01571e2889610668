#include "features/self_assessment/vision/business_vision_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "features/self_assessment/common/assessment_http.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

QCoro::Task<QList<VisionSection>> BusinessVisionService::fetchQuestions(QString lang) {
    HttpRequest request;
    request.path = QStringLiteral("business-vision/questions");
    request.query = {{QStringLiteral("lang"), lang}};
    auto sending = sendWithBearer(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!response.data.is_array())
        throw toolkit::json::JsonTypeError("questions", "array", toolkit::json::kindName(response.data));
    QList<VisionSection> sections = toolkit::json::readList<VisionSection>(response.data, "questions");
    co_return sections;
}

QCoro::Task<std::optional<BusinessVisionResult>> BusinessVisionService::fetchExistingVision(QString businessId) {
    HttpRequest request;
    request.path = QStringLiteral("business-vision/by-business/") + pathSegment(businessId);
    auto sending = sendWithBearer(m_client, std::move(request));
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
    boost::json::array list;
    for (const VisionAnswer& answer : answers)
        list.push_back(answer.toJson());
    body["answers"] = std::move(list);
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("business-vision/run");
    request.body = boost::json::value(std::move(body));
    auto sending = sendWithBearer(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const std::optional<ServerAnswer> answer = acceptedAnswer(response);
    if (!answer)
        throw PlainException(refusalMessage(response, QStringLiteral("Vision generation failed")));
    BusinessVisionResult vision = answer->record<BusinessVisionResult>();
    co_return vision;
}

QCoro::Task<BusinessVisionResult> BusinessVisionService::updateVision(BusinessVisionResult vision) {
    HttpRequest request;
    request.method = "PUT";
    request.path = QStringLiteral("business-vision/") + pathSegment(vision.id);
    request.body = boost::json::value(vision.toJson());
    auto sending = sendWithBearer(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const std::optional<ServerAnswer> answer = acceptedAnswer(response);
    if (!answer)
        throw PlainException(refusalMessage(response, QStringLiteral("Vision update failed")));
    BusinessVisionResult stored = answer->record<BusinessVisionResult>();
    co_return stored;
}

}  // namespace kavsar::self_assessment
