#include "features/learning/service/learning_http.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "features/learning/service/learning_error.h"
#include "toolkit/json/json.h"

namespace kavsar::learning {

QCoro::Task<bool> hasToken(ApiClient& client) {
    auto reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    co_return token && !token->accessToken.isEmpty();
}

QCoro::Task<void> requireToken(ApiClient& client, QString missing) {
    auto checking = hasToken(client);
    const bool stored = co_await checking;
    if (!stored)
        throw LearningError(missing);
}

QCoro::Task<HttpResponse> send(ApiClient& client, HttpRequest request) {
    auto sending = client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

bool succeeded(const HttpResponse& response) {
    return successIsTrueIn(response.data);
}

bool accepted(const HttpResponse& response) { return response.status == 200 && succeeded(response); }

const boost::json::value& objectOf(const HttpResponse& response) {
    static const boost::json::value none;
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* object = body ? body->if_contains("object") : nullptr;
    return object ? *object : none;
}

std::optional<QString> messageOf(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* message = body ? body->if_contains("message") : nullptr;
    if (!message || message->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*message);
}

}  // namespace kavsar::learning

namespace kavsar::learning {

namespace {

// The server asks the AI before it answers a generated test or a result.
constexpr std::chrono::seconds kAiAnswerTime{120};

}  // namespace

std::unique_ptr<ApiClient> makeAiClient(ApiClient& client) {
    ApiClientSettings settings;
    settings.http = client.http().settings();
    settings.http.receiveTimeout = kAiAnswerTime;
    return std::make_unique<ApiClient>(client.userStorage(), std::move(settings));
}

}  // namespace kavsar::learning
