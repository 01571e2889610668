#include "features/stock/stock_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/formats/number_format.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <cmath>

namespace kavsar::stock {

QCoro::Task<std::optional<QString>> storedAccessToken(ApiClient& client) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token || token->accessToken.isEmpty())
        co_return std::nullopt;
    co_return std::move(token->accessToken);
}

HttpRequest bearerRequest(QByteArray method, QString path, const QString& token, QueryItems query, HttpBody body) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query), std::move(body));
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

const boost::json::object* bodyObject(const HttpResponse& response) {
    return response.data.if_object();
}

bool answeredOk(const HttpResponse& response) {
    const boost::json::object* body = bodyObject(response);
    if (response.status != 200 || !body)
        return false;
    const boost::json::value* success = successIn(body);
    return success && success->is_bool() && success->as_bool();
}

std::optional<QString> answerMessage(const boost::json::value& body) {
    const boost::json::object* object = body.if_object();
    const boost::json::value* message = object ? object->if_contains("message") : nullptr;
    if (!message || !message->is_string())
        return std::nullopt;
    return toolkit::json::toQString(message->as_string());
}

QCoro::Task<std::optional<QList<boost::json::object>>> searchBranchProducts(ApiClient& client, QString branchId,
                                                                            QString token, QString text) {
    HttpRequest request = bearerRequest("GET", QStringLiteral("product/search/") + pathSegment(branchId), token,
                                        {{QStringLiteral("name"), text}});
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = bodyObject(response);
    const boost::json::value* success = successIn(body);
    if (response.status != 200 || !success)
        co_return std::nullopt;
    if (!success->is_bool())
        throw toolkit::json::JsonTypeError("success", "boolean", toolkit::json::kindName(*success));
    if (!success->as_bool())
        co_return std::nullopt;
    const boost::json::value* object = body->if_contains("object");
    if (!object || !object->is_array())
        throw toolkit::json::JsonTypeError("object", "array", object ? toolkit::json::kindName(*object) : "missing");
    QList<boost::json::object> entries;
    for (const boost::json::value& entry : object->as_array()) {
        if (!entry.is_object())
            throw toolkit::json::JsonTypeError("object[]", "object", toolkit::json::kindName(entry));
        entries.append(entry.as_object());
    }
    co_return entries;
}

std::optional<double> readTypedQuantity(const QString& text) {
    QString plain = text;
    plain.replace(u',', u'.');
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    return toolkit::numbers::read(plain, syntax);
}

QString groupedWhole(double value) {
    const qint64 whole = std::llround(value);
    const QString digits = groupDigits(QString::number(whole < 0 ? -whole : whole), QString(QChar(0x00A0)));
    return whole < 0 ? u'-' + digits : digits;
}

QString shownValue(const boost::json::value* value) {
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return toolkit::json::toQString(value->as_string());
    return QString::fromStdString(toolkit::json::toText(*value));
}

}  // namespace kavsar::stock
