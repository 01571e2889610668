#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/notifications/app_notification.h"
#include "shell/notifications/widgets/notification_bottom_sheet.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QColor;

namespace kavsar {

class ModalSheet;
class NotificationProvider;

// The bell of a title bar: a white bell with a red badge counting the unread entries of
// the list it was given. Pressing it reloads the application-wide list and then opens the
// notification sheet over the window (75 % of its height).
class NotificationCenterWidget : public QWidget {
    Q_OBJECT

public:
    NotificationCenterWidget(NotificationProvider& provider, QList<AppNotification> notifications,
                             NotificationSheetCallbacks callbacks, QWidget* parent = nullptr);

    void setNotifications(QList<AppNotification> notifications);
    // White by default, for a blue title bar.
    void setIconColor(const QColor& color);
    int unreadCount() const;
    // The open sheet, or null.
    NotificationBottomSheet* sheet() const;

    // What a press does: reload, then open the sheet (unless one is open or opening).
    QCoro::Task<void> open();

Q_SIGNALS:
    void sheetOpened();

private:
    void updateBadge();

    NotificationProvider& m_provider;
    QList<AppNotification> m_notifications;
    NotificationSheetCallbacks m_callbacks;
    QToolButton* m_button;
    QLabel* m_badge;
    bool m_opening = false;
    QPointer<ModalSheet> m_sheet;
};

}  // namespace kavsar
