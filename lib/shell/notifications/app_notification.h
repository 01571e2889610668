#pragma once

#include "core/records/json/record_fields.h"

#include <QDateTime>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

enum class NotificationType { waiting, task, telegram, support, lessProduct, unknown };

// The fields of a notification, each with its starting value and how a copy takes a change:
// a given value replaces the field, an absent one keeps it.
#define KAVSAR_APP_NOTIFICATION_FIELDS(FIELD)                               \
    FIELD(QString, id, {}, Given)                                           \
    FIELD(QString, title, QStringLiteral("No title"), Given)                \
    FIELD(QString, message, {}, Given)                                      \
    FIELD(NotificationType, type, NotificationType::unknown, Given)         \
    FIELD(bool, isRead, false, Given)                                       \
    FIELD(QDateTime, timestamp, QDateTime::fromMSecsSinceEpoch(0), Given)   \
    FIELD(std::optional<QString>, taskId, std::nullopt, Filled)             \
    FIELD(std::optional<QString>, waitingId, std::nullopt, Filled)          \
    FIELD(std::optional<QString>, telegramObjectId, std::nullopt, Filled)   \
    FIELD(std::optional<boost::json::object>, object, std::nullopt, Filled) \
    FIELD(std::optional<QString>, relatedId, std::nullopt, Filled)          \
    FIELD(std::optional<QString>, extraInfo, std::nullopt, Filled)

// One notification of the signed-in user as the server lists it (and as the live socket
// pushes it). The same notification is recognised by its `id`; there is no equality.
struct AppNotification {
    KAVSAR_APP_NOTIFICATION_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_APP_NOTIFICATION_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    // The server's upper-case type text, compared exactly.
    static NotificationType parseNotificationType(const QString& type);

    // Texts are taken in their text form whatever their JSON kind (an id 42 reads "42").
    // Fields of an unexpected kind fall back as the server's other clients read them; only
    // a value that is not a JSON object at all throws toolkit::json::JsonTypeError.
    static AppNotification fromJson(const boost::json::value& value);

    // The product of a low-stock notification: a non-empty `relatedId`, else the
    // non-empty text of "objectId" in `object`.
    std::optional<QString> productId() const;

    AppNotification copyWith(const Changes& changes) const;
};
KAVSAR_DESCRIBE_RECORD(AppNotification, (), KAVSAR_APP_NOTIFICATION_FIELDS)

}  // namespace kavsar
