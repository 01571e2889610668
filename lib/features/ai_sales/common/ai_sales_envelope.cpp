#include "features/ai_sales/common/ai_sales_envelope.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

namespace kavsar::ai_sales {

namespace {

const QString kDefaultMessage = QStringLiteral("So‘rov bajarilmadi");

}  // namespace

bool envelopeSuccess(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* success = successIn(body);
    return success && success->is_bool() && success->as_bool();
}

QString envelopeMessage(const HttpResponse& response) {
    return social::optionalText(messageIn(response.data.if_object())).value_or(kDefaultMessage);
}

void requireEnvelope(const HttpResponse& response) {
    // "success": true on a 2xx; a refusal carrying it (a 404 with success true) is no answer.
    try {
        judgeAnswer(response, Accepts::successTrue(Accepts::anySuccessStatus().statuses));
    } catch (const ServerRefusal& refused) {
        const QString said = envelopeMessage(response);
        if (refused.status() < 300 || said != kDefaultMessage)
            throw PlainException(said);
        throw PlainException(kDefaultMessage + QStringLiteral(": ") + QString::number(refused.status()));
    } catch (const ServerFault&) {
        // A proxy's page or a body that is not the envelope: the family's phrase.
        throw PlainException(kDefaultMessage);
    }
}

void requireAcceptedWrite(const HttpResponse& response) {
    requireEnvelope(response);
}

const boost::json::value* envelopeObject(const HttpResponse& response) {
    return objectIn(response.data.if_object());
}

const boost::json::value* jsonField(const boost::json::value& value, const char* key) {
    const boost::json::object* object = value.if_object();
    return object ? object->if_contains(key) : nullptr;
}

QString failureText(const std::exception& error) {
    return shownReason(error);
}

}  // namespace kavsar::ai_sales
