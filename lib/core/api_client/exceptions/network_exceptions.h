#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>
#include <optional>
#include <string>

namespace kavsar {

class HttpFailure;
struct HttpResponse;
enum class CertificateProblem;

// The server's own message in the body of an answer that failed: the envelope's "message"
// when it is a text that is not blank. An HTML page, plain text or unreadable body has none,
// nor has an envelope that says "success": true (a stored record's answer under a failing
// status, whose message tells of the record, not of a refusal).
std::optional<QString> answerMessage(const boost::json::value& body);
// Words that say only that all went well ("OK"): an answer that failed and says them gives no
// reason, whatever else it carries (the stored record, under a status that refuses it).
bool saysOnlySuccess(const QString& text);
// The message of an accepted answer, whatever its "success" says.
std::optional<QString> acceptedMessage(const boost::json::value& body);

// A failure of the HTTP transport or an answer the client does not accept, as the
// features see it: a message and, for most answers, the status code.
class NetworkExceptions : public std::exception {
public:
    NetworkExceptions(QString message, std::optional<int> statusCode,
                      std::optional<QString> serverMessage = std::nullopt);

    const QString& message() const noexcept { return m_message; }
    const std::optional<int>& statusCode() const noexcept { return m_statusCode; }
    // What the server itself said in its answer; `message` may instead be one of the
    // client's own names for the status ("Server Error"), which are not for users.
    const std::optional<QString>& serverMessage() const noexcept { return m_serverMessage; }
    // The status of the answer the failure came with, also where `statusCode` has none.
    const std::optional<int>& answerStatus() const noexcept { return m_answerStatus; }
    // The server's certificate was refused, for this reason; nothing was sent.
    CertificateProblem certificateProblem() const noexcept { return m_certificate; }
    // The request never left this machine (see HttpFailure::nothingSent).
    bool nothingSent() const noexcept { return m_nothingSent; }
    const char* what() const noexcept override { return m_text.c_str(); }

    // The error for a failure of the HTTP layer. A body that is not a JSON object (an HTML
    // page from a proxy, plain text) counts as no body, so the status decides.
    static NetworkExceptions fromCode(const HttpFailure& failure);

    // A new instance with the same message and status code; the client operations throw it.
    NetworkExceptions failure() const { return *this; }

    bool operator==(const NetworkExceptions& other) const {
        return m_message == other.m_message && m_statusCode == other.m_statusCode;
    }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    std::optional<QString> m_serverMessage;
    std::optional<int> m_answerStatus;
    CertificateProblem m_certificate{};  // none
    bool m_nothingSent = false;
    std::string m_text;
};

// An answer the operation does not accept, where its caller has a phrase of its own for a
// refusal ("Xatolik yuz berdi") and shows it with the server's message, else the status.
class RefusedAnswer : public NetworkExceptions {
public:
    RefusedAnswer(int status, std::optional<QString> serverMessage);

    int status() const noexcept { return m_status; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    int m_status;
    std::string m_text;
};

// The Internet is not reachable (and, for most reads, the answer was not a success). Made
// for such an answer, it keeps the answer's status and what the server said.
class NoInternetConnection : public std::exception {
public:
    NoInternetConnection() = default;
    static NoInternetConnection forAnswer(const HttpResponse& answer);
    static NoInternetConnection forAnswer(int status, std::optional<QString> serverMessage);

    const std::optional<int>& answerStatus() const noexcept { return m_answerStatus; }
    const std::optional<QString>& serverMessage() const noexcept { return m_serverMessage; }
    const char* what() const noexcept override { return "NoInternetConnection"; }

private:
    std::optional<int> m_answerStatus;
    std::optional<QString> m_serverMessage;
};

}  // namespace kavsar
