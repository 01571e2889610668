#include "features/settings/supplier_bot/supplier_bot_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcSupplierBot, "kavsar.settings.supplier_bot")

// "success" exactly true on a success status decides; a refusal never confirms. The token is a
// secret: the log shows neither the request's body nor the answer's.
QCoro::Task<std::optional<ServerAnswer>> confirmed(ApiClient& client, ServerRequest request) {
    request.accepts = Accepts::successTrue(Accepts::anySuccessStatus().statuses);
    request.hideBodies = true;
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
    co_return co_await sending;
}

}  // namespace

QCoro::Task<std::optional<QString>> SupplierBotService::fetchBotToken(QString businessId) {
    try {
        QCoro::Task<std::optional<ServerAnswer>> asking =
            confirmed(m_client, ServerRequest::get(QStringLiteral("supplier-bot-config/") + pathSegment(businessId)));
        const std::optional<ServerAnswer> answer = co_await asking;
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
        ServerRequest request =
            ServerRequest::post(QStringLiteral("supplier-bot-config/") + pathSegment(businessId), {});
        request.query = {{QStringLiteral("botToken"), token}};
        QCoro::Task<std::optional<ServerAnswer>> sending = confirmed(m_client, std::move(request));
        const std::optional<ServerAnswer> answer = co_await sending;
        co_return answer.has_value();
    } catch (const std::exception& error) {
        qCWarning(lcSupplierBot).noquote() << "Token saqlashda xatolik: " + QString::fromUtf8(error.what());
    }
    co_return false;
}

}  // namespace kavsar::settings
