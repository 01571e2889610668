#pragma once

// The answer shape every AI sales service shares: a JSON object whose "success" is exactly
// true carries its payload under "object"; anything else is a refusal with the body's
// "message" (or "So‘rov bajarilmadi").

#include <QByteArray>
#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>

namespace kavsar {
struct HttpResponse;
struct HttpRequest;
}  // namespace kavsar

namespace kavsar::ai_sales {

bool envelopeSuccess(const HttpResponse& response);
QString envelopeMessage(const HttpResponse& response);
// Throws PlainException when the answer is not a 2xx with "success": true: with the answer's
// message, else the family's phrase ("So‘rov bajarilmadi"), with the status after a refusal by
// status. An error answer never passes for data or for a write that happened, whatever its body.
void requireEnvelope(const HttpResponse& response);
// The same for writes.
void requireAcceptedWrite(const HttpResponse& response);
// The payload under "object", or none.
const boost::json::value* envelopeObject(const HttpResponse& response);

// The member `key` of an object (none for another kind or a missing key).
const boost::json::value* jsonField(const boost::json::value& value, const char* key);

// The text a page shows for a failure: the message of a refusal, the server's message or
// status (or a plain word) for a transport or reader failure; never a type name.
QString failureText(const std::exception& error);

}  // namespace kavsar::ai_sales
