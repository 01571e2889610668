#pragma once

#include <QDateTime>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include <optional>

namespace kavsar {

enum class NotificationType { waiting, task, telegram, support, lessProduct, unknown };

// The fields a copy replaces; an absent one is kept.
struct AppNotificationChanges {
    std::optional<QString> id = std::nullopt;
    std::optional<QString> title = std::nullopt;
    std::optional<QString> message = std::nullopt;
    std::optional<NotificationType> type = std::nullopt;
    std::optional<bool> isRead = std::nullopt;
    std::optional<QDateTime> timestamp = std::nullopt;
    std::optional<QString> taskId = std::nullopt;
    std::optional<QString> waitingId = std::nullopt;
    std::optional<QString> telegramObjectId = std::nullopt;
    std::optional<boost::json::object> object = std::nullopt;
    std::optional<QString> relatedId = std::nullopt;
    std::optional<QString> extraInfo = std::nullopt;
};
BOOST_DESCRIBE_STRUCT(AppNotificationChanges, (),
                      (id, title, message, type, isRead, timestamp, taskId, waitingId, telegramObjectId, object,
                       relatedId, extraInfo))

// One notification of the signed-in user as the server lists it (and as the live socket
// pushes it). The same notification is recognised by its `id`; there is no equality.
struct AppNotification {
    QString id;
    QString title = QStringLiteral("No title");
    QString message;
    NotificationType type = NotificationType::unknown;
    bool isRead = false;
    QDateTime timestamp = QDateTime::fromMSecsSinceEpoch(0);
    std::optional<QString> taskId = std::nullopt;
    std::optional<QString> waitingId = std::nullopt;
    std::optional<QString> telegramObjectId = std::nullopt;
    std::optional<boost::json::object> object = std::nullopt;
    std::optional<QString> relatedId = std::nullopt;
    std::optional<QString> extraInfo = std::nullopt;

    // The server's upper-case type text, compared exactly.
    static NotificationType parseNotificationType(const QString& type);

    // Texts are taken in their text form whatever their JSON kind (an id 42 reads "42").
    // Fields of an unexpected kind fall back as the server's other clients read them; only
    // a value that is not a JSON object at all throws toolkit::json::JsonTypeError.
    static AppNotification fromJson(const boost::json::value& value);

    // The product of a low-stock notification: a non-empty `relatedId`, else the
    // non-empty text of "objectId" in `object`.
    std::optional<QString> productId() const;

    AppNotification copyWith(const AppNotificationChanges& changes) const;
};
BOOST_DESCRIBE_STRUCT(AppNotification, (),
                      (id, title, message, type, isRead, timestamp, taskId, waitingId, telegramObjectId, object,
                       relatedId, extraInfo))

}  // namespace kavsar
