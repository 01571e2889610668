#pragma once

// What the mission, vision and diagnostic clients share: the bearer token of the session,
// the rule of an accepted answer, and the texts of failures as the pages show them.

#include "core/api_client/http/http_types.h"

#include <QCoroTask>
#include <QString>

namespace kavsar {
class ApiClient;
}

namespace kavsar::self_assessment {

// Sends with "Authorization" = "Bearer " + the session's token when one is held; without
// one the request still goes out and the server's refusal decides. Transport failures and
// statuses of 500 and more pass through as the REST client raises them.
QCoro::Task<HttpResponse> sendWithBearer(ApiClient& client, HttpRequest request);

// Status 200 and "success" the JSON value true.
bool isAccepted(const HttpResponse& response);
// The answer's "message" in its text form, or `fallback` when it has none.
QString messageOr(const HttpResponse& response, const QString& fallback);
// The value under the body's "object"; null when the body has none or is not an object.
const boost::json::value& answerObject(const HttpResponse& response);

// The text of a failure as the pages show it after their own prefix.
QString failureText(const std::exception& error);

}  // namespace kavsar::self_assessment
