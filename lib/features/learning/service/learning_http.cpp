#include "features/learning/service/learning_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "features/learning/service/learning_error.h"
#include "toolkit/json/json.h"

namespace kavsar::learning {

ServerRequest signedRequest(HttpRequest request, Accepts accepts) {
    ServerRequest call;
    call.method = std::move(request.method);
    call.path = std::move(request.path);
    call.query = std::move(request.query);
    call.body = std::move(request.body);
    call.headers = std::move(request.headers);
    call.accepts = std::move(accepts);
    call.needsToken = true;
    return call;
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
                                             LearningRefusal refused, Accepts accepts) {
    ServerRequest call = signedRequest(std::move(request), std::move(accepts));
    call.refused = [refused = std::move(refused)](const ServerRefusal& refusal) { throw refused(refusal); };
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(call));
        ServerAnswer answer = co_await sending;
        co_return answer;
    } catch (const NoStoredToken&) {
        throw LearningError(missing);
    }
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
