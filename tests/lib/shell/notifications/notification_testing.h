#pragma once

// What the notification tests share: the server's answer for a list, and a notification read
// from its JSON text.

#include "shell/notifications/app_notification.h"
#include "toolkit/json/json.h"

#include <QByteArray>

#include <string_view>

namespace kavsar::testing {

// The list as one page that holds `content`, saying nothing of other pages.
inline QByteArray notificationPage(const QByteArray& content) {
    return R"({"content":)" + content + "}";
}

inline AppNotification readNotification(const char* json) {
    return AppNotification::fromJson(toolkit::json::parse(std::string_view(json)));
}

}  // namespace kavsar::testing
