#pragma once

#include "shell/notifications/app_notification.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

class NotificationProvider;
class UserStorage;

// Where a tapped notification leads.
struct NotificationTapTargets {
    // Replaces the current location through the router.
    std::function<void(const QString& location)> go;
    // Pushes the support inbox (support staff) or the user's own support chat above the
    // current page.
    std::function<void()> openSupportInbox;
    std::function<void()> openSupportChat;
};

// The router location of an order, task or messenger notification ("/waitingDetail",
// "/taskDetail", "/tgchat"), ids percent-encoded; none for other types and for an order or
// task without its id.
std::optional<QString> notificationLocation(const AppNotification& notification);

// A tap on a bell row: marks it read (its failure stops nothing), then opens what it
// names. A support notification opens the inbox for the support account
// (`supportAccountId`) and for a "super admin", the user's own chat otherwise.
QCoro::Task<void> openTappedNotification(NotificationProvider& provider, const UserStorage& userStorage,
                                         AppNotification notification, NotificationTapTargets targets,
                                         QString supportAccountId);

}  // namespace kavsar
