#include "features/settings/supplier_bot/supplier_bot_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcSupplierBot, "kavsar.settings.supplier_bot")

// "success" exactly true on a success status decides; a refusal never confirms.
std::optional<ServerAnswer> confirmed(const HttpResponse& response) {
    return acceptedAnswer(response, Accepts::successTrue(Accepts::anySuccessStatus().statuses));
}

}  // namespace

QCoro::Task<std::optional<QString>> SupplierBotService::fetchBotToken(QString businessId) {
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("supplier-bot-config/") + pathSegment(businessId));
        // The token is a secret: the log shows neither the request's body nor the answer's.
        request.hideBodies = true;
        const HttpResponse response = co_await m_client.http().send(std::move(request));
        const std::optional<ServerAnswer> answer = confirmed(response);
        if (!answer || !answer->hasObject())
            co_return std::nullopt;
        const QString text = answer->read([&answer] { return toolkit::json::readText(answer->object(), "object"); });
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
        co_return confirmed(response).has_value();
    } catch (const std::exception& error) {
        qCWarning(lcSupplierBot).noquote() << "Token saqlashda xatolik: " + QString::fromUtf8(error.what());
    }
    co_return false;
}

}  // namespace kavsar::settings
