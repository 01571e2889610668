#pragma once

// What the learning requests share: the token check, sending, and reading the answer.

#include "core/api_client/http/http_types.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::learning {

// Whether a token is stored; the requests that need one refuse before sending.
QCoro::Task<bool> hasToken(ApiClient& client);
// Throws LearningError(`missing`) when no token is stored.
QCoro::Task<void> requireToken(ApiClient& client, QString missing);
QCoro::Task<HttpResponse> send(ApiClient& client, HttpRequest request);

// "success" is the boolean true (the text "true" does not count).
bool succeeded(const HttpResponse& response);
// Status 200 and success.
bool accepted(const HttpResponse& response);
// The answer's "object", or null.
const boost::json::value& objectOf(const HttpResponse& response);
std::optional<QString> messageOf(const HttpResponse& response);

}  // namespace kavsar::learning

namespace kavsar::learning {

// A client of the same server and session whose answers may take the AI's longer time.
std::unique_ptr<ApiClient> makeAiClient(ApiClient& client);

}  // namespace kavsar::learning
