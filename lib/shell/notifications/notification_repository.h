#pragma once

#include "shell/notifications/app_notification.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

class ApiClient;

// The server's notification requests, sent through the layer (the client's base
// address, token step and time-outs). No operation raises: failures are logged and end as
// an empty list or nothing. Keeps no state; make one whenever one is needed.
class NotificationRepository {
public:
    explicit NotificationRepository(ApiClient& apiClient);

    // GET "enriched-notification" (page 0, size 100, and the type in upper case when
    // given); the "content" list of a 200 answer, otherwise an empty list.
    QCoro::Task<QList<AppNotification>> getAllNotifications(std::optional<QString> type = std::nullopt);
    // GET "notification/" + id: reading one notification marks it read on the server.
    QCoro::Task<void> markAsRead(QString id);
    // PUT "enriched-notification/read-all".
    QCoro::Task<void> markAllAsRead();
    // DELETE "notification": the server removes the user's read notifications.
    QCoro::Task<void> deleteReadNotifications();

private:
    ApiClient& m_apiClient;
};

}  // namespace kavsar
