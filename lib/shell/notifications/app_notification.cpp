#include "shell/notifications/app_notification.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/json.h"

#include <QSet>

namespace kavsar {

namespace {

using toolkit::json::Reader;

std::optional<QString> optionalText(const Reader& reader, std::string_view key) {
    if (!reader.has(key))
        return std::nullopt;
    return reader.anyAsText(key);
}

// A JSON object as it is, or the text of one; anything else is none.
std::optional<boost::json::object> objectOrItsText(const boost::json::value* value) {
    if (!value)
        return std::nullopt;
    if (const boost::json::object* object = value->if_object())
        return *object;
    const boost::json::string* text = value->if_string();
    if (!text || text->empty())
        return std::nullopt;
    try {
        boost::json::value parsed = toolkit::json::parse(std::string_view(*text));
        if (boost::json::object* object = parsed.if_object())
            return std::move(*object);
    } catch (const toolkit::json::JsonParseError&) {
    }
    return std::nullopt;
}

QDateTime readTimestamp(const Reader& reader) {
    const boost::json::value* value = reader.find("createdAt");
    if (value && value->is_int64())
        return QDateTime::fromMSecsSinceEpoch(value->get_int64());
    return QDateTime::fromMSecsSinceEpoch(0);
}

}  // namespace

NotificationType AppNotification::parseNotificationType(const QString& type) {
    static const QSet<QString> tasks{QStringLiteral("NEW_TASK"), QStringLiteral("TASK")};
    static const QSet<QString> telegram{QStringLiteral("TELEGRAM_INBOUND"), QStringLiteral("TELEGRAM"),
                                        QStringLiteral("TG_MESSAGE"), QStringLiteral("MESSENGER_MESSAGE"),
                                        QStringLiteral("CHAT_INCOMING")};
    static const QSet<QString> support{
        QStringLiteral("SUPPORT_MESSAGE"), QStringLiteral("SUPPORT_INBOUND"),      QStringLiteral("SUPPORT"),
        QStringLiteral("ADMIN_REPLY"),     QStringLiteral("USER_SUPPORT_MESSAGE"), QStringLiteral("CHAT"),
        QStringLiteral("CHAT_MESSAGE")};
    if (type == u"WAITING")
        return NotificationType::waiting;
    if (tasks.contains(type))
        return NotificationType::task;
    if (telegram.contains(type))
        return NotificationType::telegram;
    if (support.contains(type))
        return NotificationType::support;
    if (type == u"LESS_PRODUCT")
        return NotificationType::lessProduct;
    return NotificationType::unknown;
}

AppNotification AppNotification::fromJson(const boost::json::value& value) {
    const Reader reader(value, "notification");
    AppNotification notification;
    notification.id = reader.anyAsText("id");
    notification.title = reader.anyAsText("name", QStringLiteral("No title"));
    notification.message = reader.anyAsText("message");

    const std::optional<QString> rawType = optionalText(reader, "type");
    notification.type = rawType ? parseNotificationType(*rawType) : NotificationType::unknown;
    notification.isRead = plainlyTrue(reader, "read");
    notification.timestamp = readTimestamp(reader);

    const std::optional<QString> related = optionalText(reader, "relatedId");
    notification.relatedId = related ? related : optionalText(reader, "objectId");
    if (rawType == u"NEW_TASK" || rawType == u"TASK")
        notification.taskId = related;
    if (rawType == u"WAITING")
        notification.waitingId = related;
    if (rawType == u"TELEGRAM_INBOUND")
        notification.telegramObjectId = notification.relatedId;

    notification.object = objectOrItsText(reader.find("object"));
    notification.extraInfo = optionalText(reader, "extraInfo");
    return notification;
}

std::optional<QString> AppNotification::productId() const {
    if (relatedId && !relatedId->isEmpty())
        return relatedId;
    if (!object)
        return std::nullopt;
    const boost::json::value* objectId = object->if_contains("objectId");
    if (!objectId || objectId->is_null())
        return std::nullopt;
    const QString text = toolkit::json::anyAsText(*objectId);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

AppNotification AppNotification::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar
