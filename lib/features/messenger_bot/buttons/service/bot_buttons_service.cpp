#include "features/messenger_bot/buttons/service/bot_buttons_service.h"

#include "core/api_client/http/api_path.h"
#include "features/messenger_bot/settings/service/bot_request.h"

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

namespace {

QString buttonPath(qint64 id) {
    return QStringLiteral("admin/bot-buttons/") + QString::number(id);
}

QCoro::Task<BotButtonDto> saveButton(ApiClient& client, QByteArray method, QString path, QString phrase,
                                     BotButtonDto button) {
    QCoro::Task<ServerAnswer> sending = sendRequest(
        client, botRequest(std::move(method), std::move(path), phrase, boost::json::value(button.toJson())));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&] { return BotButtonDto::fromJson(savedObject(answer, phrase)); });
}

}  // namespace

QCoro::Task<QList<BotButtonDto>> BotButtonsService::fetch(QString businessId) {
    const QString path = QStringLiteral("admin/bot-buttons/business/") + pathSegment(businessId);
    ServerRequest request = botRequest("GET", path, QStringLiteral("Yaroqsiz javob"));
    request.accepts.nothingStatuses = {404};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    QList<BotButtonDto> buttons;
    const boost::json::array* list = answer.nothingStored() ? nullptr : answer.body().if_array();
    if (!list)
        co_return buttons;
    answer.read([&] {
        for (const boost::json::value& element : *list)
            buttons.append(BotButtonDto::fromJson(element));
    });
    co_return buttons;
}

QCoro::Task<BotButtonDto> BotButtonsService::create(BotButtonDto button) {
    QCoro::Task<BotButtonDto> saving = saveButton(m_client, "POST", QStringLiteral("admin/bot-buttons"),
                                                  QStringLiteral("Create failed"), std::move(button));
    co_return co_await saving;
}

QCoro::Task<BotButtonDto> BotButtonsService::update(qint64 id, BotButtonDto button) {
    QCoro::Task<BotButtonDto> saving =
        saveButton(m_client, "PUT", buttonPath(id), QStringLiteral("Update failed"), std::move(button));
    co_return co_await saving;
}

QCoro::Task<void> BotButtonsService::remove(qint64 id) {
    ServerRequest request = botRequest("DELETE", buttonPath(id), QStringLiteral("Delete failed"));
    request.accepts.statuses = {200, 204};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

}  // namespace kavsar::messenger_bot
