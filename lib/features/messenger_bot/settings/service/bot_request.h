#pragma once

// What the bot's services share: how an answer is judged and how a refusal is told.

#include "core/api_client/http/http_types.h"

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace kavsar::messenger_bot {

// A refusal of the server as the bot's services tell it ("Yaroqsiz javob: 400"); it keeps the
// answer's status.
class BotRequestError : public std::runtime_error {
public:
    BotRequestError(const QString& text, int status);

    QString text() const { return QString::fromUtf8(what()); }
    int status() const noexcept { return m_status; }

private:
    int m_status;
};

// The body of a 200 answer when it is a JSON object.
const boost::json::object* objectOf(const HttpResponse& response);

// A stored value that may simply not exist yet: none for 404 and for a 200 answer without an
// object; the object of a 200 answer; any other answer raises "Yaroqsiz javob: " + status, so
// a page that could not read what is stored never writes over it.
std::optional<boost::json::object> storedObject(const HttpResponse& response);

// `phrase` + ": " + the status, raised.
[[noreturn]] void refuse(const QString& phrase, const HttpResponse& response);

// What follows "Xatolik: " or "Xato: " on screen: the service's own text, or what the
// client's failure says.
QString failureDescription(std::exception_ptr error);

}  // namespace kavsar::messenger_bot
