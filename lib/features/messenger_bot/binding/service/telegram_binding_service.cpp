#include "features/messenger_bot/binding/service/telegram_binding_service.h"

#include "core/api_client/http/api_path.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

namespace {

template <typename T>
void putSent(boost::json::object& body, std::string_view key, const Sent<T>& value) {
    if (value)
        toolkit::json::put(body, key, *value);
}

template <typename T>
void putGiven(boost::json::object& body, std::string_view key, const std::optional<T>& value) {
    if (value)
        toolkit::json::put(body, key, *value);
}

QString settingsPath(const QString& businessId, const char* what) {
    return QStringLiteral("social/telegram/settings/") + pathSegment(businessId) + QString::fromLatin1(what);
}

boost::json::object enabledBody(bool enabled) {
    boost::json::object body;
    body["enabled"] = enabled;
    return body;
}

}  // namespace

boost::json::object BindingUpsert::toJson(const QString& businessId) const {
    boost::json::object body;
    toolkit::json::put(body, "businessId", businessId);
    body["lockMode"] = lockMode;
    putSent(body, "allowedGroupId", allowedGroupId);
    putSent(body, "allowedChannelId", allowedChannelId);
    putSent(body, "allowedDiscussionGroupId", allowedDiscussionGroupId);
    putGiven(body, "groupAiEnabled", groupAiEnabled);
    putGiven(body, "groupPrompt", groupPrompt);
    putGiven(body, "channelAiEnabled", channelAiEnabled);
    putGiven(body, "channelDefaultPrompt", channelDefaultPrompt);
    putGiven(body, "latitude", latitude);
    putGiven(body, "longitude", longitude);
    return body;
}

QCoro::Task<std::optional<boost::json::object>> TelegramBindingService::getBinding(QString businessId) {
    const QString path = QStringLiteral("social/telegram/binding/") + pathSegment(businessId);
    QCoro::Task<std::optional<boost::json::object>> reading =
        fetchStored(m_client, botRequest("GET", path, QStringLiteral("Yaroqsiz javob")));
    co_return co_await reading;
}

QCoro::Task<boost::json::object> TelegramBindingService::upsertBinding(QString businessId, BindingUpsert change) {
    const QString phrase = QStringLiteral("Yaroqsiz javob");
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, botRequest("POST", QStringLiteral("social/telegram/settings/binding-upsert"), phrase,
                                         boost::json::value(change.toJson(businessId))));
    const ServerAnswer answer = co_await sending;
    co_return savedObject(answer, phrase);
}

QCoro::Task<void> TelegramBindingService::toggleChannelAi(QString businessId, bool enabled) {
    QCoro::Task<void> toggled = postPlain(settingsPath(businessId, "/channel/ai-toggle"), enabledBody(enabled));
    co_await std::move(toggled);
}

QCoro::Task<void> TelegramBindingService::toggleGroupAi(QString businessId, bool enabled) {
    QCoro::Task<void> toggled = postPlain(settingsPath(businessId, "/group/ai-toggle"), enabledBody(enabled));
    co_await std::move(toggled);
}

QCoro::Task<void> TelegramBindingService::setPostPrompt(QString postId, QString prompt) {
    const QString path =
        QStringLiteral("social/telegram/channels/posts/") + pathSegment(postId) + QStringLiteral("/prompt");
    boost::json::object body;
    toolkit::json::put(body, "prompt", prompt);
    QCoro::Task<void> saved = postPlain(path, std::move(body));
    co_await std::move(saved);
}

QCoro::Task<void> TelegramBindingService::postPlain(QString path, boost::json::object body) {
    ServerRequest request =
        botRequest("POST", std::move(path), QStringLiteral("Yaroqsiz javob"), boost::json::value(std::move(body)));
    request.responseType = ResponseType::Text;
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

std::optional<qint64> chatIdFromText(const QString& text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace kavsar::messenger_bot
