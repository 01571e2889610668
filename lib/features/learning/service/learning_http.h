#pragma once

// What the learning requests share: signing, sending, and reading the answer.

#include "core/api_client/server_call.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace kavsar {
class ApiClient;
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::learning {

class LearningError;

// `request` signed by the layer with the stored token (none stored: NoStoredToken, nothing sent).
ServerRequest signedRequest(HttpRequest request, Accepts accepts);

// The LearningError that reports a refused answer.
using LearningRefusal = std::function<LearningError(const ServerRefusal&)>;
// `phrase` followed by the refused answer's status.
LearningRefusal phraseAndStatus(QString phrase);
// `phrase` followed by the server's message, else the status.
LearningRefusal phraseAndReason(QString phrase);
// `text` whatever the refusal.
LearningRefusal fixedRefusal(QString text);

// Sends and judges the answer by `accepts` (status 200 with "success" the boolean true unless
// the call says otherwise): a refusal fails with LearningError(refused(it)); the server's
// faults and transport failures pass through.
QCoro::Task<ServerAnswer> callLearning(ApiClient& client, HttpRequest request, LearningRefusal refused,
                                       Accepts accepts = Accepts::successTrue());
// callLearning for a request that needs the token: without one stored nothing is sent and
// LearningError(`missing`) is thrown.
QCoro::Task<ServerAnswer> callLearningSigned(ApiClient& client, QString missing, HttpRequest request,
                                             LearningRefusal refused, Accepts accepts = Accepts::successTrue());

}  // namespace kavsar::learning

namespace kavsar::learning {

// A client of the same server and session whose answers may take the AI's longer time.
std::unique_ptr<ApiClient> makeAiClient(ApiClient& client);

}  // namespace kavsar::learning
