#pragma once

#include "shell/notifications/app_notification.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace kavsar {

class ApiClient;

// The application-wide notification list behind the title-bar bell. Each operation sends
// its request through a fresh NotificationRepository, updates the list and then emits
// `changed` once. None raises. The live socket does not feed this list.
class NotificationProvider : public QObject {
    Q_OBJECT

public:
    // Starts an unfiltered load, without waiting for it, as soon as the client holds a token
    // (at once when it does already), and again after every sign-in; empties the list on
    // sign-out.
    explicit NotificationProvider(ApiClient& apiClient, QObject* parent = nullptr);

    const QList<AppNotification>& notifications() const { return m_notifications; }

    // Reloads the list, filtered by `type` ("NEW_TASK", "WAITING") when given. Support and
    // messenger notifications already shown stay when the answer does not list them.
    // When loads overlap, only the newest one's answer is applied.
    QCoro::Task<void> loadNotifications(std::optional<QString> type = std::nullopt);
    // Marks one read on the server and in the list (in the list also when the server
    // request failed).
    QCoro::Task<void> markAsRead(QString id);
    // Marks all read on the server, then re-reads the unfiltered list.
    QCoro::Task<void> markAllAsRead();
    // Deletes the read notifications on the server and drops them from the list (from the
    // list also when the server request failed).
    QCoro::Task<void> clearAll();

Q_SIGNALS:
    void changed();

private:
    void forgetList();

    ApiClient& m_apiClient;
    QList<AppNotification> m_notifications;
    // Counts the operations that replace the whole list from an answer.
    quint64 m_listGeneration = 0;
};

}  // namespace kavsar
