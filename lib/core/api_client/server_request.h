#pragma once

// One endpoint of the REST server as a call reads it: its method, path, query and body, and what
// its answer must be. The layer sends it over the client's connection, fills in the signed-in
// business where the call names it, signs it where the call needs the stored token, and judges
// the answer (server_call.h); the HTTP log step writes the one line of each request.

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_types.h"
#include "core/api_client/server_call.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace kavsar {

class ApiClient;

// Stands for the stored business id in a request's path, in a query value, as a string value
// at the top of a JSON object body and as the value of a form's plain field; in the path it is
// put as one encoded segment.
inline const QString kBusinessIdSlot = QStringLiteral("{businessId}");

// A call whose request must carry the stored token found none: nothing was sent.
class NoStoredToken : public PlainException {
public:
    NoStoredToken() : PlainException(QStringLiteral("Token topilmadi")) {}
};

struct ServerRequest : HttpDelivery {
    QByteArray method = "GET";
    QString path;
    QueryItems query;
    HttpBody body;
    Accepts accepts;
    // Whether the request is signed with the stored token by the layer, and not sent without one
    // (NoStoredToken). Otherwise the token step signs it while a session is held.
    bool needsToken = false;
    // Headers of the request's own (a form's content type); never the bearer header.
    HttpHeaders headers;
    // A refusal as the call's own failure: throws it (a refusal it lets pass is thrown as it is).
    RefusalStep refused;

    // A call of any method, its query and body as given.
    static ServerRequest of(QByteArray method, QString path, QueryItems query = {}, HttpBody body = {},
                            Accepts accepts = {});
    static ServerRequest get(QString path, QueryItems query = {}, Accepts accepts = {});
    static ServerRequest post(QString path, HttpBody body, Accepts accepts = {});
    static ServerRequest put(QString path, HttpBody body, Accepts accepts = {});
    static ServerRequest patch(QString path, HttpBody body, Accepts accepts = {});
    static ServerRequest remove(QString path, QueryItems query = {}, Accepts accepts = {});
};

// Sends `request` and judges its answer: the accepted answer, else the refusal (ServerRefusal,
// or the call's own), the fault (ServerFault) or the missing answer (NetworkExceptions) thrown.
QCoro::Task<ServerAnswer> sendRequest(ApiClient& client, ServerRequest request);

// For the calls whose Part reads every answer it does not accept as "nothing" (no record, an
// empty list): the accepted answer, else none. A request that got no answer, or that found no
// stored token it needs, still fails.
QCoro::Task<std::optional<ServerAnswer>> sendForAnswer(ApiClient& client, ServerRequest request);

}  // namespace kavsar
