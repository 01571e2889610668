#include "core/api_client/exceptions/network_exceptions.h"

#include "core/api_client/http/http_types.h"
#include "toolkit/json/json.h"

#include <QRegularExpression>

#include <cstdint>
#include <limits>

namespace kavsar {

namespace {

// The answer's body when it is a JSON object; anything else counts as no body.
const boost::json::object* bodyObject(const HttpFailure& failure) {
    if (!failure.response())
        return nullptr;
    return failure.response()->data.if_object();
}

bool isZero(const boost::json::value& value) {
    if (value.is_int64())
        return value.get_int64() == 0;
    if (value.is_uint64())
        return value.get_uint64() == 0;
    if (value.is_double())
        return value.get_double() == 0.0;
    return false;
}

std::optional<int> wholeStatus(const boost::json::value& value);

// A server that failed inside often puts its exception in "message": a qualified class name
// ("java.lang.NullPointerException: …") or a stack frame is for its developers, not its users.
bool isServerException(const QString& text) {
    static const QRegularExpression exception(
        QStringLiteral("\\b(?:[a-z_][a-z0-9_]*\\.)+[A-Z][A-Za-z0-9_$]*(?:Exception|Error)\\b|\\n\\s*at\\s"));
    return exception.match(text).hasMatch();
}

std::optional<QString> messageOf(const boost::json::object& envelope) {
    const boost::json::value* message = envelope.if_contains("message");
    if (!message || !message->is_string())
        return std::nullopt;
    const QString text = toolkit::json::toQString(message->get_string()).trimmed();
    return text.isEmpty() || isServerException(text) ? std::nullopt : std::optional<QString>(text);
}

// The message of an answer that failed, when it gives a reason.
std::optional<QString> reasonIn(const boost::json::object& envelope) {
    std::optional<QString> text = messageOf(envelope);
    return text && saysOnlySuccess(*text) ? std::nullopt : text;
}

// The message of an answer that failed: an envelope that says "success": true is a stored
// record's answer ("Savdo saqlandi") under the wrong status, and its words are no reason.
std::optional<QString> refusalMessageOf(const boost::json::object& envelope) {
    const boost::json::value* success = envelope.if_contains("success");
    if (success && success->is_bool() && success->get_bool())
        return std::nullopt;
    return reasonIn(envelope);
}

NetworkExceptions byStatus(int status, const boost::json::object* body) {
    // The client's own names for a status are not for users; what the server said is kept.
    const std::optional<QString> said = body ? refusalMessageOf(*body) : std::nullopt;
    switch (status) {
    case 401:
        return {QStringLiteral("Token expired"), 401, said};
    case 403:
        return {QStringLiteral("User not allowed"), 403, said};
    case 404:
        return {QStringLiteral("Not Found"), 404, said};
    case 413:
        return {QStringLiteral("Request Entity Too Large"), 413, said};
    case 500:
        return {QStringLiteral("Server Error"), 500, said};
    case 502:
        return {QStringLiteral("Server down"), 502, said};
    default:
        break;
    }
    if (!body)
        return {QStringLiteral("Unknown error"), std::nullopt, said};
    const toolkit::json::Reader reader(*body);
    const QString message = reader.anyAsText("message", QStringLiteral("Unknown error"));
    // An error answer stays an error answer: a "statusCode" that is not a whole number in
    // range ("503", 503.5) gives way to the answer's own status instead of a type error.
    std::optional<int> code;
    if (const boost::json::value* value = reader.find("statusCode")) {
        const std::optional<int> whole = wholeStatus(*value);
        code = whole ? whole : std::optional<int>(status);
    }
    return {message, code, said};
}

// The body's status code when it is a whole JSON number that fits a status.
std::optional<int> wholeStatus(const boost::json::value& value) {
    if (value.is_int64() && value.get_int64() >= 0 && value.get_int64() <= std::numeric_limits<int>::max())
        return static_cast<int>(value.get_int64());
    if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(value.get_uint64());
    return std::nullopt;
}

// The client could not read an answer it would have refused anyway (a 500 labelled JSON
// that holds a web page): the refusal by status is what happened, not an unknown failure.
bool isRefusedUnreadableAnswer(const HttpFailure& failure) {
    if (failure.kind() != HttpFailureKind::Unknown || !failure.response())
        return false;
    const HttpResponse& response = *failure.response();
    if (!response.data.is_null() || response.raw.trimmed().isEmpty())
        return false;
    const HttpRequest& request = failure.request();
    const bool accepted =
        request.acceptStatus ? request.acceptStatus(response.status) : response.status > 0 && response.status <= 499;
    return !accepted;
}

}  // namespace

bool saysOnlySuccess(const QString& text) {
    const QString word = text.trimmed();
    return word.compare(u"OK", Qt::CaseInsensitive) == 0 || word.compare(u"success", Qt::CaseInsensitive) == 0;
}

std::optional<QString> answerMessage(const boost::json::value& body) {
    const boost::json::object* envelope = body.if_object();
    return envelope ? refusalMessageOf(*envelope) : std::nullopt;
}

std::optional<QString> acceptedMessage(const boost::json::value& body) {
    const boost::json::object* envelope = body.if_object();
    return envelope ? messageOf(*envelope) : std::nullopt;
}

NetworkExceptions::NetworkExceptions(QString message, std::optional<int> statusCode,
                                     std::optional<QString> serverMessage)
    : m_message(std::move(message)),
      m_statusCode(statusCode),
      m_serverMessage(std::move(serverMessage)),
      m_text(m_message.toStdString()) {}

NetworkExceptions NetworkExceptions::fromCode(const HttpFailure& failure) {
    const boost::json::object* body = bodyObject(failure);
    if (body) {
        const auto it = body->find("statusCode");
        if (it != body->end() && isZero(it->value())) {
            const toolkit::json::Reader reader(*body);
            return {reader.anyAsText("message", QStringLiteral("Mahsulot topilmadi")), 0, refusalMessageOf(*body)};
        }
    }
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionTimeout:
        return {QStringLiteral("Connection Timeout"), std::nullopt};
    case HttpFailureKind::SendTimeout:
        return {QStringLiteral("Send Timeout"), std::nullopt};
    case HttpFailureKind::ReceiveTimeout:
        return {QStringLiteral("Receive Timeout"), std::nullopt};
    case HttpFailureKind::BadCertificate: {
        NetworkExceptions refused(QStringLiteral("Bad Certificate"), std::nullopt);
        refused.m_certificate = failure.certificateProblem();
        refused.m_nothingSent = true;
        return refused;
    }
    case HttpFailureKind::Cancel:
        return {QStringLiteral("Cancel"), std::nullopt};
    case HttpFailureKind::ConnectionError: {
        NetworkExceptions unreached(QStringLiteral("Connection Error"), std::nullopt);
        unreached.m_nothingSent = failure.nothingSent();
        return unreached;
    }
    case HttpFailureKind::Unknown:
        if (!isRefusedUnreadableAnswer(failure))
            return {QStringLiteral("Unknown"), std::nullopt};
        break;
    case HttpFailureKind::BadResponse:
        break;
    }
    const int status = failure.response() && failure.response()->status > 0 ? failure.response()->status : 500;
    NetworkExceptions converted = byStatus(status, body);
    if (failure.response() && failure.response()->status > 0)
        converted.m_answerStatus = failure.response()->status;
    return converted;
}

RefusedAnswer::RefusedAnswer(int status, std::optional<QString> serverMessage)
    : NetworkExceptions(serverMessage.value_or(QString()), status, serverMessage), m_status(status) {
    m_text = "RefusedAnswer: status " + std::to_string(status);
    if (serverMessage)
        m_text += ": " + serverMessage->toStdString();
}

NoInternetConnection NoInternetConnection::forAnswer(const HttpResponse& answer) {
    return forAnswer(answer.status, answerMessage(answer.data));
}

NoInternetConnection NoInternetConnection::forAnswer(int status, std::optional<QString> serverMessage) {
    NoInternetConnection failure;
    if (status > 0)
        failure.m_answerStatus = status;
    failure.m_serverMessage = std::move(serverMessage);
    return failure;
}

}  // namespace kavsar
