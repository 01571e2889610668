#pragma once

// The social services' own requests to the REST server: the server's base address and the
// signed-in user's bearer token read afresh for every request, but none of the REST client's
// steps, so a refused token is only the operation's failure and signs nobody out. They keep
// the client's time-outs, and the only success is the status the operation names.

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>

namespace kavsar {
class HttpClient;
}  // namespace kavsar

namespace kavsar::social {

class SocialHttp {
public:
    explicit SocialHttp(ApiClient& client);
    ~SocialHttp();
    SocialHttp(const SocialHttp&) = delete;
    SocialHttp& operator=(const SocialHttp&) = delete;

    ApiClient& client() const { return m_client; }
    // The REST base address, ending in "/api/".
    QUrl baseUrl() const;

    // Sends `request` (a path below the base) with "Authorization" = "Bearer " + the stored
    // access token. Throws a PlainException before sending when no token is stored.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    // Unless the answer's status is `expected` (and it is no proxy's page), throws the layer's
    // refusal or fault (core/api_client/server_call.h), which carries the server's words or the
    // status but never the body; `prefix` names the operation in the log.
    static void require(const HttpResponse& response, int expected, const QString& prefix);

    // The text the pages show for a failure: "Exception: " and the message for the services'
    // own failures, else the server's words or the status, else a plain word in the user's
    // language; never a type name or a reader's message.
    static QString describe(const std::exception& error, const Tr& tr);

private:
    ApiClient& m_client;
    std::unique_ptr<HttpClient> m_http;
};

// The request of one of these operations: `path` below the base, `query` in order, the body a
// JSON value when given; the answer is taken as text whatever its status, and decoded by the
// caller.
HttpRequest socialRequest(QByteArray method, QString path, QueryItems query = {}, HttpBody body = {});

// The body of a 200 answer read as JSON; a body that is not JSON is the server's fault.
boost::json::value socialJson(const HttpResponse& response);

}  // namespace kavsar::social
