#include "features/social/common/social_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "core/api_client/steps/client_steps.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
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
    auto signing = withRequiredToken(m_client, std::move(request));
    request = co_await signing;
    if (std::holds_alternative<boost::json::value>(request.body))
        request.setHeader("Content-Type", "application/json");
    auto sending = m_http->send(std::move(request));
    HttpResponse response = co_await std::move(sending);
    co_return response;
}

void SocialHttp::require(const HttpResponse& response, int expected, const QString& prefix) {
    // The answer arrives as text; the layer reads the server's words from its JSON.
    HttpResponse judged = response;
    try {
        judged.data = toolkit::json::parse(response.raw);
    } catch (const toolkit::json::JsonParseError&) {
        judged.data = nullptr;
    }
    try {
        judgeAnswer(std::move(judged), Accepts::statusOnly({expected}));
    } catch (const std::exception& error) {
        logFailure(prefix, error);
        throw;
    }
}

QString SocialHttp::describe(const std::exception& error, const Tr& tr) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    if (const std::optional<QString> reason = failureReason(error))
        return *reason;
    return tr.text(shownReason(error));
}

HttpRequest socialRequest(QByteArray method, QString path, QueryItems query, HttpBody body) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query), std::move(body));
    request.responseType = ResponseType::Text;
    // Every status comes back as an answer: the operation judges it.
    request.acceptStatus = [](int) { return true; };
    return request;
}

boost::json::value socialJson(const HttpResponse& response) {
    try {
        return toolkit::json::parse(response.raw);
    } catch (const toolkit::json::JsonParseError&) {
        throw ServerFault(std::nullopt, std::nullopt, response.request.path + QStringLiteral(": the body is not JSON"));
    }
}

}  // namespace kavsar::social
