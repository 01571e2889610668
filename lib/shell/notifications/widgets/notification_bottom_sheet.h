#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/notifications/app_notification.h"

#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>

class QTabBar;

namespace kavsar {

class NotificationProvider;

// What the bell and its sheet report; the title bar (or a page with a bell of its own)
// decides what each one does.
struct NotificationSheetCallbacks {
    std::function<void(const AppNotification&)> onNotificationTap;
    std::function<void()> onMarkAllRead;
    std::function<void()> onClearAll;
    // With the tab index (0 all, 1 tasks, 2 orders) each time the selected tab changes.
    std::function<void(int)> onTabChanged;
    // Opens a location through the router: the product card of a low-stock row.
    std::function<void(const QString&)> openLocation;
    // The sheet's texts in the interface language; without it the keys (the Uzbek texts) show.
    std::function<QString(const QString& key)> translate;
};

// The product a low-stock notification speaks of: the trimmed text after the first ":" of
// `extraInfo` when something follows it, else the trimmed text of `message` before
// "maxsulotdan" when that word is not at its start, else the title.
QString lowStockProductName(const AppNotification& notification);
// The amount before "ta qoldi" in `message`; 0 when there is none.
double lowStockRemaining(const AppNotification& notification);
// The amount as the rows show it: always with a fraction ("5.0", "2.5").
QString formatRemaining(double amount);

// One row of the sheet, its own words through `text`; a click anywhere on it is a tap.
class NotificationRow : public QFrame {
    Q_OBJECT

public:
    NotificationRow(const AppNotification& notification, const std::function<QString(const QString&)>& text,
                    QWidget* parent = nullptr);

    const AppNotification& notification() const { return m_notification; }
    QString titleText() const;
    QString subtitleText() const;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppNotification m_notification;
    QLabel* m_title;
    QLabel* m_subtitle;
};

// The sheet of the bell: three tabs (all, tasks, orders) with counts over the provider's
// whole list, the rows of the selected tab and the two buttons. Rebuilt whenever the
// provider notifies; its rows always come from the provider.
class NotificationBottomSheet : public QWidget {
    Q_OBJECT

public:
    NotificationBottomSheet(NotificationProvider& provider, NotificationSheetCallbacks callbacks,
                            QWidget* parent = nullptr);

    int currentTab() const;
    void setCurrentTab(int index);
    QList<NotificationRow*> rows() const;

Q_SIGNALS:
    // The sheet wants to be closed (a tap on a row).
    void closeRequested();

private:
    void rebuild();
    void tap(const AppNotification& notification);
    QString text(const QString& key) const;

    NotificationProvider& m_provider;
    NotificationSheetCallbacks m_callbacks;
    QTabBar* m_tabs;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QPushButton* m_markAllRead;
    QPushButton* m_clearAll;
};

}  // namespace kavsar
