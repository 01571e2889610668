#pragma once

// What the two role clients share: the bearer token read from the token store, the rule of
// a successful answer, and the texts of failures for the pages.

#include "core/api_client/http/http_types.h"

#include <QCoroTask>
#include <QString>

namespace kavsar {
class ApiClient;
}

namespace kavsar::org_structure {

// Sends with "Authorization" = "Bearer " + the stored token; with no token stored it throws
// PlainException("Token topilmadi") and sends nothing. Transport failures and statuses of 500
// and more pass through as the REST client raises them.
QCoro::Task<HttpResponse> sendWithToken(ApiClient& client, HttpRequest request);

// Status 200 and "success" the JSON value true.
bool isOrgSuccess(const HttpResponse& response);
// The answer's "message", or `fallback` when it has none.
QString orgMessageOr(const HttpResponse& response, const QString& fallback);
// The value under "object", or null.
const boost::json::value& orgAnswerObject(const HttpResponse& response);

// The text a page shows after its own prefix.
QString orgFailureText(const std::exception& error);

}  // namespace kavsar::org_structure
