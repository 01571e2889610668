#include "features/self_assessment/common/assessment_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

namespace kavsar::self_assessment {

QCoro::Task<HttpResponse> sendWithBearer(ApiClient& client, HttpRequest request) {
    auto reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (token && !token->accessToken.isEmpty())
        request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    auto sending = client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

bool isAccepted(const HttpResponse& response) {
    if (response.status != 200)
        return false;
    return successIsTrueIn(response.data);
}

QString messageOr(const HttpResponse& response, const QString& fallback) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* message = body ? body->if_contains("message") : nullptr;
    if (!message || message->is_null())
        return fallback;
    return toolkit::json::anyAsText(*message, "message");
}

const boost::json::value& answerObject(const HttpResponse& response) {
    static const boost::json::value none;
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* object = body ? body->if_contains("object") : nullptr;
    return object ? *object : none;
}

QString failureText(const std::exception& error) {
    return ownOrShownReason(error);
}

}  // namespace kavsar::self_assessment
