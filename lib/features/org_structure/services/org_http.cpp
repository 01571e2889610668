#include "features/org_structure/services/org_http.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"

namespace kavsar::org_structure {

QCoro::Task<ServerAnswer> callOrg(ApiClient& client, HttpRequest request, OrgRefusalText refused) {
    auto signing = withRequiredToken(client, std::move(request));
    request = co_await signing;
    auto calling = callServer(
        client, std::move(request), Accepts::successTrue(),
        [refused = std::move(refused)](const ServerRefusal& refusal) { throw PlainException(refused(refusal)); });
    ServerAnswer answer = co_await calling;
    co_return answer;
}

OrgRefusalText orgMessageOr(QString fallback) {
    return [fallback = std::move(fallback)](const ServerRefusal& refusal) {
        return refusal.serverMessage().value_or(fallback);
    };
}

}  // namespace kavsar::org_structure
