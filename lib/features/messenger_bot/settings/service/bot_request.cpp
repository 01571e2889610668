#include "features/messenger_bot/settings/service/bot_request.h"

#include "core/repositories/failure_text.h"

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

BotRequestError::BotRequestError(const QString& text, int status)
    : std::runtime_error(text.toStdString()), m_status(status) {}

ServerRequest botRequest(QByteArray method, QString path, const QString& phrase, HttpBody body) {
    // A text or an empty body on 200 is the service's to read; a proxy's page never is.
    ServerRequest request =
        ServerRequest::of(std::move(method), std::move(path), {}, std::move(body), Accepts::statusOnly());
    request.refused = [phrase](const ServerRefusal& refusal) { refuse(phrase, refusal.status()); };
    return request;
}

QCoro::Task<std::optional<boost::json::object>> fetchStored(ApiClient& client, ServerRequest request) {
    request.accepts.nothingStatuses = {404};
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* object = answer.nothingStored() ? nullptr : answer.body().if_object();
    if (!object)
        co_return std::nullopt;
    co_return boost::json::object(*object);
}

boost::json::object savedObject(const ServerAnswer& answer, const QString& phrase) {
    const boost::json::object* saved = answer.body().if_object();
    if (!saved)
        refuse(phrase, answer.status());
    return *saved;
}

void refuse(const QString& phrase, int status) {
    throw BotRequestError(phrase + QStringLiteral(": ") + QString::number(status), status);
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
