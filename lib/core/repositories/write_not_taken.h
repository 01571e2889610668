#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace kavsar {

// Thrown by the send of a write sent once when the server answered without taking it: the
// write's failure then tells this refusal, with the reason the server gave (none when it gave
// none), apart from a failure that may have stored it. `what` names the write for the log.
class WriteNotTaken : public std::exception {
public:
    WriteNotTaken(const char* what, std::optional<QString> message) : m_what(what), m_message(std::move(message)) {}

    const std::optional<QString>& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what; }

private:
    const char* m_what;
    std::optional<QString> m_message;
};

}  // namespace kavsar
