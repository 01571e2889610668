#include "shell/notifications/notification_feed.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "shell/notifications/notification_socket_service.h"
#include "shell/notifications/widgets/notification_bottom_sheet.h"
#include "shell/router/redirect_rules.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar {

Q_LOGGING_CATEGORY(lcNotificationFeed, "kavsar.notification_feed")

NotificationFeed::NotificationFeed(ApiClient& client, QObject* parent)
    : QObject(parent), m_client(client), m_repository(client) {}

NotificationFeed::~NotificationFeed() {
    if (m_socket)
        m_socket->disconnect();
}

void NotificationFeed::setNotifications(QList<AppNotification> notifications) {
    m_notifications = std::move(notifications);
    Q_EMIT changed(m_notifications);
}

QCoro::Task<void> NotificationFeed::replaceWith(std::optional<QString> type) {
    const QPointer<NotificationFeed> self(this);
    const quint64 generation = ++m_listGeneration;
    auto loading = m_repository.getAllNotifications(std::move(type));
    QList<AppNotification> loaded = co_await loading;
    if (self && generation == m_listGeneration)
        setNotifications(std::move(loaded));
}

QCoro::Task<void> NotificationFeed::load() {
    return replaceWith(std::nullopt);
}

QCoro::Task<void> NotificationFeed::loadTab(int tab) {
    if (tab == 1)
        return replaceWith(QStringLiteral("NEW_TASK"));
    if (tab == 2)
        return replaceWith(QStringLiteral("WAITING"));
    return replaceWith(std::nullopt);
}

QCoro::Task<void> NotificationFeed::markAllRead() {
    const QPointer<NotificationFeed> self(this);
    auto marking = m_repository.markAllAsRead();
    co_await marking;
    if (!self)
        co_return;
    auto reloading = replaceWith(std::nullopt);
    co_await reloading;
}

QCoro::Task<void> NotificationFeed::clearRead() {
    const QPointer<NotificationFeed> self(this);
    auto deleting = m_repository.deleteReadNotifications();
    co_await deleting;
    if (!self)
        co_return;
    QList<AppNotification> kept;
    for (const AppNotification& notification : std::as_const(m_notifications)) {
        if (!notification.isRead)
            kept << notification;
    }
    setNotifications(std::move(kept));
}

QCoro::Task<void> NotificationFeed::open(AppNotification notification, std::function<void(const QString&)> go) {
    const QPointer<NotificationFeed> self(this);
    auto marking = m_repository.markAsRead(notification.id);
    co_await marking;
    if (!self)
        co_return;
    QList<AppNotification> updated = m_notifications;
    for (AppNotification& entry : updated) {
        if (entry.id == notification.id)
            entry = entry.copyWith({.isRead = true});
    }
    setNotifications(std::move(updated));
    if (!go)
        co_return;
    if (notification.taskId)
        go(QStringLiteral("/taskDetail?taskId=") + encodeUriComponent(*notification.taskId));
    else if (notification.waitingId)
        go(QStringLiteral("/waitingDetail?waitingId=") + encodeUriComponent(*notification.waitingId));
}

QCoro::Task<void> NotificationFeed::connectLive(QString userId) {
    if (m_socket)
        co_return;
    m_socket = new NotificationSocketService(m_client, this);
    const QPointer<NotificationFeed> self(this);
    auto connecting = m_socket->connect(
        [self](const boost::json::object& message) {
            if (!self)
                return;
            try {
                QList<AppNotification> updated = self->m_notifications;
                updated.prepend(AppNotification::fromJson(boost::json::value(message)));
                self->setNotifications(std::move(updated));
            } catch (const std::exception& error) {
                qCWarning(lcNotificationFeed) << "live notification not read:" << error.what();
            }
        },
        std::move(userId));
    co_await connecting;
}

NotificationSheetCallbacks NotificationFeed::sheetCallbacks(std::function<void(const QString&)> go, const Tr& tr) {
    NotificationSheetCallbacks callbacks;
    const QPointer<NotificationFeed> self(this);
    callbacks.onNotificationTap = [self, go](const AppNotification& notification) {
        if (self)
            self->open(notification, go);
    };
    callbacks.onMarkAllRead = [self] {
        if (self)
            self->markAllRead();
    };
    callbacks.onClearAll = [self] {
        if (self)
            self->clearRead();
    };
    callbacks.onTabChanged = [self](int tab) {
        if (self)
            self->loadTab(tab);
    };
    callbacks.openLocation = std::move(go);
    callbacks.translate = [&tr](const QString& key) { return tr.text(key); };
    return callbacks;
}

}  // namespace kavsar
