#include "features/social/common/social_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/steps/client_steps.h"
#include "toolkit/json/json.h"

namespace kavsar::social {

SocialHttp::SocialHttp(ApiClient& client)
    : m_client(client), m_http(std::make_unique<HttpClient>(client.http().settings())) {
    m_http->addStep(std::make_shared<LogStep>());
}

SocialHttp::~SocialHttp() = default;

QUrl SocialHttp::baseUrl() const {
    return m_http->baseUrl();
}

QCoro::Task<HttpResponse> SocialHttp::send(HttpRequest request) {
    auto reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await std::move(reading);
    if (!token || token->accessToken.isEmpty())
        throw PlainException(QStringLiteral("Token topilmadi"));
    request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    if (std::holds_alternative<boost::json::value>(request.body))
        request.setHeader("Content-Type", "application/json");
    auto sending = m_http->send(std::move(request));
    HttpResponse response = co_await std::move(sending);
    co_return response;
}

void SocialHttp::require(const HttpResponse& response, int expected, const QString& prefix) {
    if (response.status != expected)
        throw PlainException(prefix + QString::number(response.status) + u' ' + QString::fromUtf8(response.raw));
}

QString SocialHttp::describe(const std::exception& error) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error))
        return failure->message();
    if (const auto* network = dynamic_cast<const NetworkExceptions*>(&error))
        return network->message();
    return QString::fromUtf8(error.what());
}

HttpRequest socialRequest(QByteArray method, QString path, QueryItems query, HttpBody body) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    request.responseType = ResponseType::Text;
    // Every status comes back as an answer: the operation judges it.
    request.acceptStatus = [](int) { return true; };
    return request;
}

boost::json::value socialJson(const HttpResponse& response) {
    return toolkit::json::parse(response.raw);
}

}  // namespace kavsar::social
