#include "features/org_structure/services/org_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

QCoro::Task<HttpResponse> sendWithToken(ApiClient& client, HttpRequest request) {
    auto reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token || token->accessToken.isEmpty())
        throw PlainException(QStringLiteral("Token topilmadi"));
    request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    auto sending = client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

bool isOrgSuccess(const HttpResponse& response) {
    if (response.status != 200)
        return false;
    return successIsTrueIn(response.data);
}

QString orgMessageOr(const HttpResponse& response, const QString& fallback) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* message = body ? body->if_contains("message") : nullptr;
    if (!message || message->is_null())
        return fallback;
    if (const boost::json::string* text = message->if_string())
        return toolkit::json::toQString(*text);
    return toolkit::json::anyAsText(*message);
}

const boost::json::value& orgAnswerObject(const HttpResponse& response) {
    static const boost::json::value none;
    const boost::json::object* body = response.data.if_object();
    if (!body)
        throw toolkit::json::JsonTypeError("answer", "object", toolkit::json::kindName(response.data));
    const boost::json::value* object = body->if_contains("object");
    return object ? *object : none;
}

QString orgFailureText(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error))
        return failure->message();
    if (const auto* network = dynamic_cast<const NetworkExceptions*>(&error))
        return network->message();
    return QString::fromUtf8(error.what());
}

}  // namespace kavsar::org_structure
