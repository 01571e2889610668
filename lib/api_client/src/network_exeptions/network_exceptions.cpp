#include "api_client/src/network_exeptions/network_exceptions.h"

#include "api_client/src/http/http_types.h"
#include "toolkit/json/json.h"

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

NetworkExceptions byStatus(int status, const boost::json::object* body) {
    switch (status) {
    case 401:
        return {QStringLiteral("Token expired"), 401};
    case 403:
        return {QStringLiteral("User not allowed"), 403};
    case 404:
        return {QStringLiteral("Not Found"), 404};
    case 413:
        return {QStringLiteral("Request Entity Too Large"), 413};
    case 500:
        return {QStringLiteral("Server Error"), 500};
    case 502:
        return {QStringLiteral("Server down"), 502};
    default:
        break;
    }
    if (!body)
        return {QStringLiteral("Unknown error"), std::nullopt};
    const toolkit::json::Reader reader(*body);
    const QString message = reader.anyAsText("message", QStringLiteral("Unknown error"));
    // A "statusCode" that is not a whole number is a type mismatch for the caller.
    std::optional<int> code;
    if (const boost::json::value* value = reader.find("statusCode")) {
        if (!value->is_int64() && !value->is_uint64())
            throw toolkit::json::JsonTypeError("statusCode", "integer", toolkit::json::kindName(*value));
        code = static_cast<int>(reader.integer("statusCode"));
    }
    return {message, code};
}

}  // namespace

NetworkExceptions::NetworkExceptions(QString message, std::optional<int> statusCode)
    : m_message(std::move(message)), m_statusCode(statusCode), m_text(m_message.toStdString()) {}

NetworkExceptions NetworkExceptions::fromCode(const HttpFailure& failure) {
    const boost::json::object* body = bodyObject(failure);
    if (body) {
        const auto it = body->find("statusCode");
        if (it != body->end() && isZero(it->value())) {
            const toolkit::json::Reader reader(*body);
            return {reader.anyAsText("message", QStringLiteral("Mahsulot topilmadi")), 0};
        }
    }
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionTimeout:
        return {QStringLiteral("Connection Timeout"), std::nullopt};
    case HttpFailureKind::SendTimeout:
        return {QStringLiteral("Send Timeout"), std::nullopt};
    case HttpFailureKind::ReceiveTimeout:
        return {QStringLiteral("Receive Timeout"), std::nullopt};
    case HttpFailureKind::BadCertificate:
        return {QStringLiteral("Bad Certificate"), std::nullopt};
    case HttpFailureKind::Cancel:
        return {QStringLiteral("Cancel"), std::nullopt};
    case HttpFailureKind::ConnectionError:
        return {QStringLiteral("Connection Error"), std::nullopt};
    case HttpFailureKind::Unknown:
        return {QStringLiteral("Unknown"), std::nullopt};
    case HttpFailureKind::BadResponse:
        break;
    }
    const int status = failure.response() && failure.response()->status > 0 ? failure.response()->status : 500;
    return byStatus(status, body);
}

}  // namespace kavsar
