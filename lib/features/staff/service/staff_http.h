#pragma once

// The small request helpers the HR screens share: each request goes through the REST
// client's HTTP chain (its base address, time-outs and token step).

#include "core/api_client/http/http_types.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::staff {

// Thrown where a screen needs the stored token and none is stored.
class MissingToken : public std::exception {
public:
    const char* what() const noexcept override { return "no token"; }
};

// Completes when a token is stored; throws MissingToken otherwise.
QCoro::Task<void> requireToken(ApiClient& client);
// The same, then `businessId`, or the signed-in user's business when it is empty (a page
// opened without one).
QCoro::Task<QString> requireTokenAndBusiness(ApiClient& client, QString businessId);

// Sends and answers the response of any status below 500; transport failures, time-outs
// and statuses of 500 and above throw HttpFailure.
QCoro::Task<HttpResponse> sendRequest(ApiClient& client, HttpRequest request);

// Status 200 with "success" true.
bool isSuccess(const HttpResponse& response);
// The answer's "message" as text, none when the body has none.
std::optional<QString> answerMessage(const HttpResponse& response);
// The value under "object", or null.
const boost::json::value& answerObject(const HttpResponse& response);

// A failure as the screens' messages tell it: the server's words or status, else a plain word
// (shownReason); the client's own texts go to the log.
QString failureText(const std::exception& error);

}  // namespace kavsar::staff
