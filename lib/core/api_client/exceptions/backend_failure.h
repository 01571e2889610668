#pragma once

#include <QString>

#include <boost/json.hpp>

#include <exception>
#include <optional>
#include <string>

namespace kavsar {

// An unsuccessful answer of a write that carries the server's message.
class BackendFailure : public std::exception {
public:
    explicit BackendFailure(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::string m_text;
};

// A failed sale: the server's message, status code and body.
class TradeBackendFailure : public std::exception {
public:
    TradeBackendFailure(QString message, std::optional<int> statusCode, std::optional<boost::json::object> body);

    const QString& message() const noexcept { return m_message; }
    const std::optional<int>& statusCode() const noexcept { return m_statusCode; }
    const std::optional<boost::json::object>& body() const noexcept { return m_body; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    std::optional<boost::json::object> m_body;
    std::string m_text;
};

}  // namespace kavsar
