#include "shell/notifications/widgets/notification_center_widget.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "shell/notifications/notification_provider.h"
#include "shell/notifications/widgets/modal_sheet.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kBellSize = 28;
constexpr int kBadgeSize = 16;
constexpr int kBadgeInset = 6;
constexpr double kSheetHeight = 0.75;

}  // namespace

NotificationCenterWidget::NotificationCenterWidget(NotificationProvider& provider, QList<AppNotification> notifications,
                                                   NotificationSheetCallbacks callbacks, QWidget* parent)
    : QWidget(parent),
      m_provider(provider),
      m_notifications(std::move(notifications)),
      m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("notificationBell"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("notificationBellButton"));
    m_button->setAutoRaise(true);
    m_button->setIcon(AppStyle::icon(QStringLiteral("notifications"), AppColors::white, kBellSize));
    m_button->setIconSize(QSize(kBellSize, kBellSize));
    m_button->setFixedSize(kBellSize + 2 * kBadgeInset + 8, kBellSize + 2 * kBadgeInset + 8);
    setFixedSize(m_button->size());

    m_badge = plainLabel(QString(), this, QStringLiteral("notificationBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumSize(kBadgeSize, kBadgeSize);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(m_button, &QToolButton::clicked, this, [this] { open(); });
    updateBadge();
}

void NotificationCenterWidget::setIconColor(const QColor& color) {
    m_button->setIcon(AppStyle::icon(QStringLiteral("notifications"), color, kBellSize));
}

void NotificationCenterWidget::setNotifications(QList<AppNotification> notifications) {
    m_notifications = std::move(notifications);
    updateBadge();
}

int NotificationCenterWidget::unreadCount() const {
    return static_cast<int>(std::count_if(m_notifications.begin(), m_notifications.end(),
                                          [](const AppNotification& notification) { return !notification.isRead; }));
}

NotificationBottomSheet* NotificationCenterWidget::sheet() const {
    return m_sheet ? qobject_cast<NotificationBottomSheet*>(m_sheet->content()) : nullptr;
}

void NotificationCenterWidget::updateBadge() {
    const int unread = unreadCount();
    m_badge->setVisible(unread > 0);
    if (unread <= 0)
        return;
    m_badge->setText(QString::number(unread));
    m_badge->adjustSize();
    const int badgeWidth = std::max(kBadgeSize, m_badge->sizeHint().width());
    m_badge->setGeometry(width() - kBadgeInset - badgeWidth, kBadgeInset, badgeWidth, kBadgeSize);
    m_badge->raise();
}

QCoro::Task<void> NotificationCenterWidget::open() {
    if (m_opening || m_sheet)
        co_return;
    m_opening = true;
    const QPointer<NotificationCenterWidget> self(this);
    co_await m_provider.loadNotifications();
    if (!self)
        co_return;
    m_opening = false;

    auto* content = new NotificationBottomSheet(m_provider, m_callbacks);
    ModalSheet* sheet = ModalSheet::open(this, content, kSheetHeight);
    if (!sheet)
        co_return;
    m_sheet = sheet;
    connect(content, &NotificationBottomSheet::closeRequested, sheet, &ModalSheet::dismiss);
    Q_EMIT sheetOpened();
}

}  // namespace kavsar
