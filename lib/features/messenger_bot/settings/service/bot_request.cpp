#include "features/messenger_bot/settings/service/bot_request.h"

#include "core/repositories/failure_text.h"

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

BotRequestError::BotRequestError(const QString& text, int status)
    : std::runtime_error(text.toStdString()), m_status(status) {}

const boost::json::object* objectOf(const HttpResponse& response) {
    return response.status == 200 ? response.data.if_object() : nullptr;
}

std::optional<boost::json::object> storedObject(const HttpResponse& response) {
    if (response.status == 404)
        return std::nullopt;
    if (response.status != 200)
        refuse(QStringLiteral("Yaroqsiz javob"), response);
    if (const boost::json::object* object = response.data.if_object())
        return *object;
    return std::nullopt;
}

void refuse(const QString& phrase, const HttpResponse& response) {
    throw BotRequestError(phrase + QStringLiteral(": ") + QString::number(response.status), response.status);
}

QString failureDescription(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const BotRequestError& refused) {
        return refused.text();
    } catch (...) {
        return shownReason(std::current_exception());
    }
}

}  // namespace kavsar::messenger_bot
