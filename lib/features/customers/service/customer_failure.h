#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kavsar::customers {

// The customers' state containers share one error step: a network failure reads as its
// status code, a line break and its message (the message alone without a code), no
// Internet as "Malumot mavjud emas" (with what the server said of a read it refused); any other failure has no text of
// its own, so the container keeps the text it had.
std::optional<QString> customerFailureText(std::exception_ptr failure);

// A save the server refused: `phrase` with the server's message or the status. Nothing for
// any other failure, which goes through the error step.
std::optional<QString> customerRefusalText(std::exception_ptr failure, const QString& phrase);

// The text form of a failure for messages that append it ("Xatolik yuz berdi: " + ...).
QString customerErrorText(std::exception_ptr failure);

}  // namespace kavsar::customers
