#pragma once

#include "core/api_client/http/http_types.h"

#include <QCoroTask>

namespace kavsar {

class ApiClient;

// One request on the client's channel, as it is (no probe, no judging of the answer); a failure
// of the channel is raised as the error model has it (ApiClient::rethrowInErrorModel).
QCoro::Task<HttpResponse> sendInErrorModel(ApiClient& client, HttpRequest request);

}  // namespace kavsar
