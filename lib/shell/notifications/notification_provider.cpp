#include "shell/notifications/notification_provider.h"

#include "shell/notifications/notification_repository.h"

#include "core/api_client/api_client.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcProvider, "kavsar.notifications")

bool isMessage(const AppNotification& notification) {
    return notification.type == NotificationType::support || notification.type == NotificationType::telegram;
}

}  // namespace

NotificationProvider::NotificationProvider(ApiClient& apiClient, QObject* parent)
    : QObject(parent), m_apiClient(apiClient) {
    // The list is a signed-in user's: asked for once a token is held, forgotten on sign-out
    // (the next user must not see the messages kept from this one's list).
    m_apiClient.onAuthenticationStatus(this, [this](AuthenticationStatus status) {
        if (status == AuthenticationStatus::Authenticated) {
            loadNotifications();
        } else if (status == AuthenticationStatus::Unauthenticated) {
            forgetList();
        }
    });
}

void NotificationProvider::forgetList() {
    // A load still out belongs to the session that ended.
    ++m_listGeneration;
    if (m_notifications.isEmpty())
        return;
    m_notifications.clear();
    Q_EMIT changed();
}

QCoro::Task<void> NotificationProvider::loadNotifications(std::optional<QString> type) {
    const QPointer<NotificationProvider> self(this);
    const quint64 generation = ++m_listGeneration;
    try {
        NotificationRepository repository(m_apiClient);
        const QList<AppNotification> fetched = co_await repository.getAllNotifications(type);
        // A newer load (a tab switched meanwhile) decides the list; an older answer that
        // arrives last must not put back another filter's rows.
        if (!self || generation != m_listGeneration)
            co_return;

        QSet<QString> fetchedIds;
        for (const AppNotification& notification : fetched)
            fetchedIds.insert(notification.id);
        QList<AppNotification> next;
        for (const AppNotification& notification : std::as_const(m_notifications)) {
            if (isMessage(notification) && !fetchedIds.contains(notification.id))
                next.append(notification);
        }
        next.append(fetched);
        std::stable_sort(next.begin(), next.end(),
                         [](const AppNotification& a, const AppNotification& b) { return a.timestamp > b.timestamp; });
        m_notifications = std::move(next);
        Q_EMIT changed();
    } catch (const std::exception& error) {
        qCWarning(lcProvider).noquote() << "Notification fetch error: " << error.what();
    }
}

QCoro::Task<void> NotificationProvider::markAsRead(QString id) {
    const QPointer<NotificationProvider> self(this);
    NotificationRepository repository(m_apiClient);
    co_await repository.markAsRead(id);
    if (!self)
        co_return;
    for (AppNotification& notification : m_notifications) {
        if (notification.id == id)
            notification = notification.copyWith({.isRead = true});
    }
    Q_EMIT changed();
}

QCoro::Task<void> NotificationProvider::markAllAsRead() {
    const QPointer<NotificationProvider> self(this);
    const quint64 generation = ++m_listGeneration;
    NotificationRepository repository(m_apiClient);
    co_await repository.markAllAsRead();
    if (!self)
        co_return;
    QList<AppNotification> fetched = co_await repository.getAllNotifications();
    if (!self || generation != m_listGeneration)
        co_return;
    m_notifications = std::move(fetched);
    Q_EMIT changed();
}

QCoro::Task<void> NotificationProvider::clearAll() {
    const QPointer<NotificationProvider> self(this);
    NotificationRepository repository(m_apiClient);
    co_await repository.deleteReadNotifications();
    if (!self)
        co_return;
    m_notifications.removeIf([](const AppNotification& notification) { return notification.isRead; });
    Q_EMIT changed();
}

}  // namespace kavsar
