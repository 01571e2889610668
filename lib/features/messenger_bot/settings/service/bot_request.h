#pragma once

// What the bot's services share: how an answer is judged and how a refusal is told.

#include "core/api_client/server_request.h"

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

// The bot's requests answer with bare JSON, no envelope: a 200 is read by the service itself, and
// a refusal is told as `phrase` + ": " + its status (BotRequestError).
ServerRequest botRequest(QByteArray method, QString path, const QString& phrase, HttpBody body = {});

// A stored value that may simply not exist yet: none for 404 and for a 200 answer without an
// object; the object of a 200 answer. Any other answer raises "Yaroqsiz javob: " + status, so
// a page that could not read what is stored never writes over it.
QCoro::Task<std::optional<boost::json::object>> fetchStored(ApiClient& client, ServerRequest request);

// The object a write answered with; an answer without one raises `phrase` + ": " + its status.
boost::json::object savedObject(const ServerAnswer& answer, const QString& phrase);

// `phrase` + ": " + the status, raised.
[[noreturn]] void refuse(const QString& phrase, int status);

// What follows "Xatolik: " or "Xato: " on screen: the service's own text, or what the
// client's failure says.
QString failureDescription(std::exception_ptr error);

}  // namespace kavsar::messenger_bot
