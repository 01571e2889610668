#include "features/messenger_bot/buttons/service/bot_buttons_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "features/messenger_bot/settings/service/bot_request.h"

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

namespace {

QString buttonPath(qint64 id) {
    return QStringLiteral("admin/bot-buttons/") + QString::number(id);
}

BotButtonDto savedButton(const HttpResponse& response, const char* phrase) {
    const boost::json::object* saved = objectOf(response);
    if (!saved)
        refuse(QString::fromLatin1(phrase), response);
    return BotButtonDto::fromJson(*saved);
}

}  // namespace

QCoro::Task<QList<BotButtonDto>> BotButtonsService::fetch(QString businessId) {
    const QString path = QStringLiteral("admin/bot-buttons/business/") + pathSegment(businessId);
    const HttpResponse response = co_await m_client.http().get(path);
    QList<BotButtonDto> buttons;
    if (response.status == 404)
        co_return buttons;
    if (response.status != 200)
        refuse(QStringLiteral("Yaroqsiz javob"), response);
    if (const boost::json::array* list = response.data.if_array()) {
        for (const boost::json::value& element : *list)
            buttons.append(BotButtonDto::fromJson(element));
    }
    co_return buttons;
}

QCoro::Task<BotButtonDto> BotButtonsService::create(BotButtonDto button) {
    HttpRequest request = apiRequest("POST", QStringLiteral("admin/bot-buttons"));
    request.body = boost::json::value(button.toJson());
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    co_return savedButton(response, "Create failed");
}

QCoro::Task<BotButtonDto> BotButtonsService::update(qint64 id, BotButtonDto button) {
    HttpRequest request = apiRequest("PUT", buttonPath(id));
    request.body = boost::json::value(button.toJson());
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    co_return savedButton(response, "Update failed");
}

QCoro::Task<void> BotButtonsService::remove(qint64 id) {
    HttpRequest request = apiRequest("DELETE", buttonPath(id));
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    if (response.status != 200 && response.status != 204)
        refuse(QStringLiteral("Delete failed"), response);
}

}  // namespace kavsar::messenger_bot
