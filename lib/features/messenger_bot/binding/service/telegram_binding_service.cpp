#include "features/messenger_bot/binding/service/telegram_binding_service.h"

#include "core/api_client/api_client.h"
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
    const HttpResponse response = co_await m_client.http().get(path);
    co_return storedObject(response);
}

QCoro::Task<boost::json::object> TelegramBindingService::upsertBinding(QString businessId, BindingUpsert change) {
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("social/telegram/settings/binding-upsert");
    request.body = boost::json::value(change.toJson(businessId));
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    const boost::json::object* saved = objectOf(response);
    if (!saved)
        refuse(QStringLiteral("Yaroqsiz javob"), response);
    co_return boost::json::object(*saved);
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
    HttpRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.body = boost::json::value(std::move(body));
    request.responseType = ResponseType::Text;
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    if (response.status != 200)
        refuse(QStringLiteral("Yaroqsiz javob"), response);
}

std::optional<qint64> chatIdFromText(const QString& text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace kavsar::messenger_bot
