#pragma once

// What the two role clients share: the bearer token read from the token store and the rule of
// a successful answer. Pages word a failure by the shared rule (core/repositories/failure_words.h).

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace kavsar {
class ServerAnswer;
class ServerRefusal;
}  // namespace kavsar

namespace kavsar::org_structure {

// The text of a refused answer, for the PlainException that reports it.
using OrgRefusalText = std::function<QString(const ServerRefusal&)>;

// Sends with "Authorization" = "Bearer " + the stored token; with no token stored it throws
// PlainException("Token topilmadi") and sends nothing. Status 200 with "success" the JSON value
// true is the answer; a refusal throws PlainException(refused(it)); transport failures and the
// server's faults pass through as the layer raises them.
QCoro::Task<ServerAnswer> callOrg(ApiClient& client, HttpRequest request, OrgRefusalText refused);

// The refusal's "message", or `fallback` when it has none.
OrgRefusalText orgMessageOr(QString fallback);

}  // namespace kavsar::org_structure
