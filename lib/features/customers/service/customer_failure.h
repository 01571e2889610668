#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kavsar::customers {

// A save the server refused: `phrase` with the server's message or the status. Nothing for
// any other failure, which goes through the error step.
std::optional<QString> customerRefusalText(std::exception_ptr failure, const QString& phrase);

// The text form of a failure for messages that append it ("Xatolik yuz berdi: " + ...): the
// server's message or the status, never a type name or a reader's text.
QString customerErrorText(std::exception_ptr failure);

}  // namespace kavsar::customers
