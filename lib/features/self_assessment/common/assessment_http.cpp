#include "features/self_assessment/common/assessment_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"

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

QCoro::Task<HttpResponse> sendWithBearer(ApiClient& client, QByteArray method, QString path, HttpBody body,
                                         QueryItems query) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    auto sending = sendWithBearer(client, std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

std::optional<ServerAnswer> acceptedAnswer(const HttpResponse& response) {
    return kavsar::acceptedAnswer(response, Accepts::successTrue());
}

QString refusalMessage(const HttpResponse& response, const QString& fallback) {
    return answerMessage(response.data).value_or(fallback);
}

QString failureText(const std::exception& error) {
    return ownOrShownReason(error);
}

}  // namespace kavsar::self_assessment
