#pragma once

// The social services' requests to the REST server, through the layer: signed with the stored
// token (nothing is sent without one), and a refused token is only the operation's failure and
// signs nobody out. The only success is the status the operation names.

#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <exception>

namespace kavsar::social {

class SocialHttp {
public:
    explicit SocialHttp(ApiClient& client) : m_client(client) {}

    ApiClient& client() const { return m_client; }
    // The REST base address, ending in "/api/".
    QUrl baseUrl() const;

    // Sends `request`; unless its answer has the status `expected` (and is no proxy's page),
    // throws the layer's refusal or fault (core/api_client/server_call.h), which carries the
    // server's words or the status but never the body; `prefix` names the operation in the log.
    QCoro::Task<ServerAnswer> send(ServerRequest request, int expected, QString prefix);

    // The text the pages show for a failure: "Exception: " and the message for the services'
    // own failures, else the server's words or the status, else a plain word in the user's
    // language; never a type name or a reader's message.
    static QString describe(const std::exception& error, const Tr& tr);
    static QString describe(std::exception_ptr error, const Tr& tr);

private:
    ApiClient& m_client;
};

// The request of one of these operations: `path` below the base, `query` in order, the body a
// JSON value when given.
ServerRequest socialRequest(QByteArray method, QString path, QueryItems query = {}, HttpBody body = {});

// The body of an accepted answer read as JSON, whatever it is labelled; a body that is not JSON
// is the server's fault.
boost::json::value socialJson(const ServerAnswer& answer);

}  // namespace kavsar::social
