#include "features/learning/service/learning_http.h"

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

LearningRefusal phraseAndStatus(QString phrase) {
    return [phrase = std::move(phrase)](const ServerRefusal& refusal) {
        return LearningError(phrase, QString::number(refusal.status()));
    };
}

LearningRefusal phraseAndReason(QString phrase) {
    return [phrase = std::move(phrase)](const ServerRefusal& refusal) {
        return LearningError(phrase, refusal.serverMessage().value_or(QString::number(refusal.status())));
    };
}

LearningRefusal fixedRefusal(QString text) {
    return [text = std::move(text)](const ServerRefusal&) { return LearningError(text); };
}

QCoro::Task<ServerAnswer> callLearning(ApiClient& client, HttpRequest request, LearningRefusal refused,
                                       Accepts accepts) {
    auto calling = callServer(client, std::move(request), std::move(accepts),
                              [refused = std::move(refused)](const ServerRefusal& refusal) { throw refused(refusal); });
    ServerAnswer answer = co_await calling;
    co_return answer;
}

QCoro::Task<ServerAnswer> callLearningSigned(ApiClient& client, QString missing, HttpRequest request,
                                             LearningRefusal refused) {
    auto checking = requireToken(client, std::move(missing));
    co_await checking;
    auto calling = callLearning(client, std::move(request), std::move(refused));
    ServerAnswer answer = co_await calling;
    co_return answer;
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
