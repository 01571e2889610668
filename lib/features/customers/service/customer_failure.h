#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kavsar::customers {

// The customers' state containers share one error step: a network failure reads as "Xatolik
// yuz berdi" with the server's message or the status, no Internet as "Malumot mavjud emas"
// (with what the server said of a read it refused); any other failure has no text of its
// own, so the container keeps the text it had. The client's own names for a status and type
// names go to the log.
std::optional<QString> customerFailureText(std::exception_ptr failure);

// A save the server refused: `phrase` with the server's message or the status. Nothing for
// any other failure, which goes through the error step.
std::optional<QString> customerRefusalText(std::exception_ptr failure, const QString& phrase);

// The text form of a failure for messages that append it ("Xatolik yuz berdi: " + ...): the
// server's message or the status, never a type name or a reader's text.
QString customerErrorText(std::exception_ptr failure);

}  // namespace kavsar::customers
