#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kavsar::customers {

// The customers' state containers share one error step: a network failure reads as its
// status code, a line break and its message (the message alone without a code), no
// Internet as "Malumot mavjud emas"; any other failure has no text of its own, so the
// container keeps the text it had.
std::optional<QString> customerFailureText(std::exception_ptr failure);

// The text form of a failure for messages that append it ("Xatolik yuz berdi: " + ...).
QString customerErrorText(std::exception_ptr failure);

}  // namespace kavsar::customers
