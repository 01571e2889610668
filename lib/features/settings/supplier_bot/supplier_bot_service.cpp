#include "features/settings/supplier_bot/supplier_bot_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcSupplierBot, "kavsar.settings.supplier_bot")

// "success" of an answer that must be an object; a "success" of another kind is no answer.
bool successOf(const HttpResponse& response) {
    const boost::json::object* answer = response.data.if_object();
    if (!answer)
        throw std::runtime_error("the answer is not an object");
    const boost::json::value* success = successIn(answer);
    if (!success || !success->is_bool())
        throw std::runtime_error("the answer's success is not a bool");
    return success->get_bool();
}

}  // namespace

QCoro::Task<std::optional<QString>> SupplierBotService::fetchBotToken(QString businessId) {
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("supplier-bot-config/") + pathSegment(businessId));
        // The token is a secret: the log shows neither the request's body nor the answer's.
        request.hideBodies = true;
        const HttpResponse response = co_await m_client.http().send(std::move(request));
        if (!successOf(response))
            co_return std::nullopt;
        const boost::json::value* token = response.data.as_object().if_contains("object");
        if (!token || token->is_null())
            co_return std::nullopt;
        const QString text = toolkit::json::readText(*token, "object");
        co_return text;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierBot).noquote() << "Token olishda xatolik: " + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> SupplierBotService::saveBotToken(QString businessId, QString token) {
    try {
        HttpRequest request = apiRequest("POST", QStringLiteral("supplier-bot-config/") + pathSegment(businessId),
                                         {{QStringLiteral("botToken"), token}});
        request.hideBodies = true;
        const HttpResponse response = co_await m_client.http().send(std::move(request));
        const boost::json::object* answer = response.data.if_object();
        if (!answer)
            throw std::runtime_error("the answer is not an object");
        co_return successIsTrueIn(*answer);
    } catch (const std::exception& error) {
        qCWarning(lcSupplierBot).noquote() << "Token saqlashda xatolik: " + QString::fromUtf8(error.what());
    }
    co_return false;
}

}  // namespace kavsar::settings
