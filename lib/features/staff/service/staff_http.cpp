#include "features/staff/service/staff_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

namespace kavsar::staff {

QCoro::Task<void> requireToken(ApiClient& client) {
    auto reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token || token->accessToken.isEmpty())
        throw MissingToken();
}

QCoro::Task<QString> requireTokenAndBusiness(ApiClient& client, QString businessId) {
    auto needing = requireToken(client);
    co_await needing;
    if (!businessId.isEmpty())
        co_return businessId;
    auto reading = client.businessId();
    QString signedIn = co_await reading;
    co_return signedIn;
}

QCoro::Task<HttpResponse> sendRequest(ApiClient& client, HttpRequest request) {
    auto sending = client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

bool isSuccess(const HttpResponse& response) {
    if (response.status != 200)
        return false;
    return successIsTrueIn(response.data);
}

std::optional<QString> answerMessage(const HttpResponse& response) {
    const boost::json::value* message = messageIn(response.data.if_object());
    if (!message || message->is_null())
        return std::nullopt;
    if (const boost::json::string* text = message->if_string())
        return toolkit::json::toQString(*text);
    return toolkit::json::anyAsText(*message);
}

const boost::json::value& answerObject(const HttpResponse& response) {
    static const boost::json::value none;
    const boost::json::value* object = objectIn(response.data.if_object());
    return object ? *object : none;
}

QString failureText(const std::exception& error) {
    return shownReason(error);
}

}  // namespace kavsar::staff
