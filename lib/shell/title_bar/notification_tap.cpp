#include "shell/title_bar/notification_tap.h"

#include "core/api_client/api_client.h"
#include "shell/notifications/notification_provider.h"

#include <QLoggingCategory>
#include <QUrl>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTap, "kavsar.notifications.tap")

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool present(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

}  // namespace

std::optional<QString> notificationLocation(const AppNotification& notification) {
    switch (notification.type) {
    case NotificationType::waiting:
        if (present(notification.waitingId))
            return QStringLiteral("/waitingDetail?waitingId=") + encoded(*notification.waitingId);
        return std::nullopt;
    case NotificationType::task:
        if (present(notification.taskId))
            return QStringLiteral("/taskDetail?taskId=") + encoded(*notification.taskId);
        return std::nullopt;
    case NotificationType::telegram:
        if (present(notification.telegramObjectId))
            return QStringLiteral("/tgchat?objectId=") + encoded(*notification.telegramObjectId);
        return QStringLiteral("/tgchat");
    default:
        return std::nullopt;
    }
}

QCoro::Task<void> openTappedNotification(NotificationProvider& provider, const UserStorage& userStorage,
                                         AppNotification notification, NotificationTapTargets targets,
                                         QString supportAccountId) {
    const QPointer<NotificationProvider> alive(&provider);
    co_await provider.markAsRead(notification.id);
    if (!alive)
        co_return;

    if (notification.type == NotificationType::support) {
        std::optional<UserModel> user;
        try {
            user = co_await userStorage.getCurrentUser();
        } catch (const std::exception& error) {
            qCWarning(lcTap) << "❌ signed-in user cannot be read:" << error.what();
        }
        // An empty support id in the settings names nobody, not a user without an id.
        const bool supportStaff = user && ((!supportAccountId.isEmpty() && user->id == supportAccountId) ||
                                           user->role.name.toLower() == u"super admin");
        const std::function<void()>& open = supportStaff ? targets.openSupportInbox : targets.openSupportChat;
        if (open)
            open();
        co_return;
    }
    if (const std::optional<QString> location = notificationLocation(notification); location && targets.go)
        targets.go(*location);
}

}  // namespace kavsar
