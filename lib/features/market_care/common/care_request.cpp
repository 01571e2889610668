#include "features/market_care/common/care_request.h"

#include "core/api_client/server_call.h"

namespace kavsar::market_care {

ServerRequest careRequest(QByteArray method, QString path, Accepts accepts, QString phrase) {
    ServerRequest request = ServerRequest::of(std::move(method), std::move(path), {}, {}, std::move(accepts));
    request.accepts.otherAnswersRefuse = true;
    request.refused = refusedAsPlain(std::move(phrase));
    return request;
}

}  // namespace kavsar::market_care
