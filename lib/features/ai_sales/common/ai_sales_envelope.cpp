#include "features/ai_sales/common/ai_sales_envelope.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"

#include <boost/json.hpp>

namespace kavsar::ai_sales {

namespace {

const QString kDefaultMessage = QStringLiteral("So‘rov bajarilmadi");

void refusedByTheFamily(const ServerRefusal& refused) {
    if (std::optional<QString> said = refused.serverMessage())
        throw PlainException(*said);
    if (refused.status() < 300)
        throw PlainException(kDefaultMessage);
    throw PlainException(kDefaultMessage + QStringLiteral(": ") + QString::number(refused.status()));
}

}  // namespace

QCoro::Task<ServerAnswer> sendEnveloped(ApiClient& client, ServerRequest request) {
    // "success": true on a 2xx; a refusal carrying it (a 404 with success true) is no answer.
    request.accepts = Accepts::successTrue(Accepts::anySuccessStatus().statuses);
    request.refused = refusedByTheFamily;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        ServerAnswer answer = co_await sending;
        co_return answer;
    } catch (const ServerFault& fault) {
        // A proxy's page or a body that is not the envelope on an accepted status: the family's
        // phrase. A fault with a status (a 5xx) is told by the layer's words.
        if (fault.statusCode())
            throw;
        logFailure(kDefaultMessage, fault);
        throw PlainException(kDefaultMessage);
    }
}

const boost::json::value* jsonField(const boost::json::value& value, const char* key) {
    const boost::json::object* object = value.if_object();
    return object ? object->if_contains(key) : nullptr;
}

QString failureText(const std::exception& error) {
    return shownReason(error);
}

}  // namespace kavsar::ai_sales
