#include "features/stock/stock_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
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

QCoro::Task<std::optional<QList<boost::json::object>>> searchBranchProducts(ApiClient& client, QString branchId,
                                                                            QString token, QString text) {
    HttpRequest request = bearerRequest("GET", QStringLiteral("product/search/") + pathSegment(branchId), token,
                                        {{QStringLiteral("name"), text}});
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::successTrue());
    if (!answer)
        co_return std::nullopt;
    QList<boost::json::object> entries;
    for (const boost::json::value& entry : answer->objectArray()) {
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
