#pragma once

// What the mission, vision and diagnostic clients share: the bearer token of the session,
// the rule of an accepted answer, and the texts of failures as the pages show them.

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {
class ServerAnswer;
}  // namespace kavsar

namespace kavsar::self_assessment {

// Sends with "Authorization" = "Bearer " + the session's token when one is held; without
// one the request still goes out and the server's refusal decides. Transport failures and
// statuses of 500 and more pass through as the REST client raises them.
QCoro::Task<HttpResponse> sendWithBearer(ApiClient& client, HttpRequest request);
// A request of `method` to `path` with `body` and `query`, sent as sendWithBearer sends.
QCoro::Task<HttpResponse> sendWithBearer(ApiClient& client, QByteArray method, QString path, HttpBody body = {},
                                         QueryItems query = {});

// The answer when it is accepted: status 200 with "success" the JSON value true. Anything
// else that came back (a refusal, "success" false, a proxy's page) is none.
std::optional<ServerAnswer> acceptedAnswer(const HttpResponse& response);
// What a service's failure says of an answer it did not accept: the server's "message", or
// `fallback` when it has none.
QString refusalMessage(const HttpResponse& response, const QString& fallback);

// The text of a failure as the pages show it after their own prefix.
QString failureText(const std::exception& error);

}  // namespace kavsar::self_assessment
