#pragma once

#include "shell/notifications/app_notification.h"
#include "shell/notifications/notification_repository.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

class ApiClient;
class NotificationSocketService;
class Tr;
struct NotificationSheetCallbacks;

// The notification list a role's home keeps under its bell: read from the server, live
// messages put on top, and what the bell's sheet asks of it (open one, mark all read, clear
// the read ones, show one type). One per page; the live connection goes with it.
class NotificationFeed : public QObject {
    Q_OBJECT

public:
    explicit NotificationFeed(ApiClient& client, QObject* parent = nullptr);
    ~NotificationFeed() override;

    const QList<AppNotification>& notifications() const { return m_notifications; }

    // Every type; the answer replaces the list. The repository logs its own failures.
    QCoro::Task<void> load();
    // The sheet's tabs: 1 the tasks, 2 the orders, any other all types.
    QCoro::Task<void> loadTab(int tab);
    QCoro::Task<void> markAllRead();
    QCoro::Task<void> clearRead();
    // Marks it read on the server and in the list, then goes to the task or the order it
    // speaks of through `go`.
    QCoro::Task<void> open(AppNotification notification, std::function<void(const QString&)> go);
    // Ordinary notifications of the user, each put at the top of the list.
    QCoro::Task<void> connectLive(QString userId);

    // The bell's sheet bound to this feed, in the language of `tr`; `go` opens a location through the router.
    NotificationSheetCallbacks sheetCallbacks(std::function<void(const QString&)> go, const Tr& tr);

Q_SIGNALS:
    void changed(const QList<AppNotification>& notifications);

private:
    QCoro::Task<void> replaceWith(std::optional<QString> type);
    void setNotifications(QList<AppNotification> notifications);

    ApiClient& m_client;
    NotificationRepository m_repository;
    QPointer<NotificationSocketService> m_socket;
    QList<AppNotification> m_notifications;
    // Raised by every read, so only the newest answer is shown.
    quint64 m_listGeneration = 0;
};

}  // namespace kavsar
