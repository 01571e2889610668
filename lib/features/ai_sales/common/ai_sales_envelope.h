#pragma once

// The answer shape every AI sales service shares: a JSON object whose "success" is exactly
// true carries its payload under "object"; anything else is a refusal with the body's
// "message" (or "So‘rov bajarilmadi").

#include "core/api_client/server_request.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>

namespace kavsar::ai_sales {

// Sends `request` as the family's call: only a 2xx with "success": true is an answer. A
// refusal fails with the answer's message, else the family's phrase ("So‘rov bajarilmadi"),
// with the status after a refusal by status; an accepted status whose body is not the envelope
// fails with the phrase alone. An error answer never passes for data or for a write that
// happened, whatever its body.
QCoro::Task<ServerAnswer> sendEnveloped(ApiClient& client, ServerRequest request);

// The member `key` of an object (none for another kind or a missing key).
const boost::json::value* jsonField(const boost::json::value& value, const char* key);

// The text a page shows for a failure: the message of a refusal, the server's message or
// status (or a plain word) for a transport or reader failure; never a type name.
QString failureText(const std::exception& error);

}  // namespace kavsar::ai_sales
