#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace kavsar {

class HttpFailure;

// A failure of the HTTP transport or an answer the client does not accept, as the
// features see it: a message and, for most answers, the status code.
class NetworkExceptions : public std::exception {
public:
    NetworkExceptions(QString message, std::optional<int> statusCode);

    const QString& message() const noexcept { return m_message; }
    const std::optional<int>& statusCode() const noexcept { return m_statusCode; }
    const char* what() const noexcept override { return m_text.c_str(); }

    // The error for a failure of the HTTP layer. A body that is not a JSON object (an HTML
    // page from a proxy, plain text) counts as no body, so the status decides.
    static NetworkExceptions fromCode(const HttpFailure& failure);

    // A new instance with the same message and status code; the client operations throw it.
    NetworkExceptions failure() const { return NetworkExceptions(m_message, m_statusCode); }

    bool operator==(const NetworkExceptions& other) const {
        return m_message == other.m_message && m_statusCode == other.m_statusCode;
    }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    std::string m_text;
};

// The Internet is not reachable (and, for most reads, the answer was not a success).
class NoInternetConnection : public std::exception {
public:
    const char* what() const noexcept override { return "NoInternetConnection"; }
};

}  // namespace kavsar
