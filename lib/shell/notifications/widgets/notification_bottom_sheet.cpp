#include "shell/notifications/widgets/notification_bottom_sheet.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/number_reader.h"
#include "kit/widgets/frameless_scroll.h"
#include "shell/notifications/notification_provider.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>

namespace kavsar {

namespace {

const QColor kUnreadBackground = QColor::fromRgb(0xE3, 0xF2, 0xFD);
const QColor kReadBackground = QColor::fromRgb(0xF5, 0xF5, 0xF5);
const QColor kGrey = QColor::fromRgb(0x9E, 0x9E, 0x9E);
constexpr int kIconSize = 28;

bool shownInTab(const AppNotification& notification, int tab) {
    switch (tab) {
    case 1:
        return notification.type == NotificationType::task;
    case 2:
        return notification.type == NotificationType::waiting;
    default:
        return true;
    }
}

}  // namespace

QString lowStockProductName(const AppNotification& notification) {
    if (notification.extraInfo) {
        const qsizetype colon = notification.extraInfo->indexOf(u':');
        if (colon >= 0 && colon + 1 < notification.extraInfo->size())
            return notification.extraInfo->mid(colon + 1).trimmed();
    }
    const qsizetype word = notification.message.indexOf(QStringLiteral("maxsulotdan"));
    if (word > 0)
        return notification.message.left(word).trimmed();
    return notification.title;
}

double lowStockRemaining(const AppNotification& notification) {
    static const QRegularExpression pattern(QStringLiteral(R"((-?\d+(?:\.\d+)?)\s*ta qoldi)"));
    const QRegularExpressionMatch match = pattern.match(notification.message);
    if (!match.hasMatch())
        return 0.0;
    return parseNumber(match.captured(1)).value_or(0.0);
}

QString formatRemaining(double amount) {
    return QString::fromStdString(toolkit::json::formatDecimal(amount));
}

NotificationRow::NotificationRow(const AppNotification& notification,
                                 const std::function<QString(const QString&)>& text, QWidget* parent)
    : QFrame(parent), m_notification(notification) {
    setObjectName(QStringLiteral("notificationRow"));
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, notification.isRead ? kReadBackground : kUnreadBackground);
    setPalette(colours);

    const bool lowStock = notification.type == NotificationType::lessProduct;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("rowIcon"));
    const QColor iconColour = notification.isRead ? AppColors::blue : kGrey;
    icon->setPixmap(
        AppStyle::icon(lowStock ? QStringLiteral("inventory") : QStringLiteral("check_circle"), iconColour, kIconSize)
            .pixmap(kIconSize, kIconSize));
    icon->setFixedSize(kIconSize, kIconSize);

    const QString title = lowStock ? text(QStringLiteral("Oz qolgan maxsulotlar")) : notification.title;
    const QString subtitle =
        lowStock ? text(QStringLiteral("%1 — %2 ta qoldi"))
                       .arg(lowStockProductName(notification), formatRemaining(lowStockRemaining(notification)))
                 : notification.timestamp.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_title = plainLabel(title, this, QStringLiteral("rowTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(!notification.isRead);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);
    m_subtitle = plainLabel(subtitle, this, QStringLiteral("rowSubtitle"));
    m_subtitle->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
}

QString NotificationRow::titleText() const {
    return m_title->text();
}

QString NotificationRow::subtitleText() const {
    return m_subtitle->text();
}

void NotificationRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

NotificationBottomSheet::NotificationBottomSheet(NotificationProvider& provider, NotificationSheetCallbacks callbacks,
                                                 QWidget* parent)
    : QWidget(parent), m_provider(provider), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("notificationSheet"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AppColors::white);
    setPalette(colours);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("notificationTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(true);
    for (int i = 0; i < 3; ++i)
        m_tabs->addTab(QString());

    QScrollArea* scroll = framelessScroll(this, QStringLiteral("notificationList"));
    m_list = new QWidget(scroll);
    m_listLayout = flushColumn(m_list, 0);
    scroll->setWidget(m_list);

    m_markAllRead = new QPushButton(AppStyle::icon(QStringLiteral("mark_email_read"), AppColors::white, 20),
                                    text(QStringLiteral("Hammasi o'qildi")), this);
    m_markAllRead->setObjectName(QStringLiteral("markAllReadButton"));
    m_clearAll = new QPushButton(AppStyle::icon(QStringLiteral("delete"), AppColors::white, 20),
                                 text(QStringLiteral("Tozalash")), this);
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    for (QPushButton* button : {m_markAllRead, m_clearAll})
        button->setFixedHeight(48);

    auto* bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("notificationBottomBar"));
    auto* buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(16, 10, 16, 10);
    buttons->setSpacing(10);
    buttons->addWidget(m_markAllRead, 1);
    buttons->addWidget(m_clearAll, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(scroll, 1);
    layout->addWidget(bottomBar);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_callbacks.onTabChanged)
            m_callbacks.onTabChanged(index);
        rebuild();
    });
    connect(m_markAllRead, &QPushButton::clicked, this, [this] {
        if (m_callbacks.onMarkAllRead)
            m_callbacks.onMarkAllRead();
        rebuild();
    });
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        if (m_callbacks.onClearAll)
            m_callbacks.onClearAll();
        rebuild();
    });
    connect(&m_provider, &NotificationProvider::changed, this, &NotificationBottomSheet::rebuild);
    rebuild();
}

int NotificationBottomSheet::currentTab() const {
    return m_tabs->currentIndex();
}

void NotificationBottomSheet::setCurrentTab(int index) {
    m_tabs->setCurrentIndex(index);
}

QList<NotificationRow*> NotificationBottomSheet::rows() const {
    return m_list->findChildren<NotificationRow*>(Qt::FindDirectChildrenOnly);
}

void NotificationBottomSheet::rebuild() {
    const QList<AppNotification>& all = m_provider.notifications();
    const auto count = [&all](NotificationType type) {
        return std::count_if(all.begin(), all.end(), [type](const AppNotification& n) { return n.type == type; });
    };
    m_tabs->setTabText(0, text(QStringLiteral("Barchasi (%1)")).arg(all.size()));
    m_tabs->setTabText(1, text(QStringLiteral("Tasklar (%1)")).arg(count(NotificationType::task)));
    m_tabs->setTabText(2, text(QStringLiteral("Buyurtmalar (%1)")).arg(count(NotificationType::waiting)));

    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
            widget->setParent(nullptr);
        }
        delete item;
    }

    const int tab = m_tabs->currentIndex();
    bool any = false;
    for (const AppNotification& notification : all) {
        if (!shownInTab(notification, tab))
            continue;
        if (any) {
            auto* divider = new QFrame(m_list);
            divider->setObjectName(QStringLiteral("rowDivider"));
            divider->setFixedHeight(1);
            m_listLayout->addWidget(divider);
        }
        any = true;
        auto* row = new NotificationRow(
            notification, [this](const QString& key) { return text(key); }, m_list);
        connect(row, &NotificationRow::tapped, this, [this, row] { tap(row->notification()); });
        m_listLayout->addWidget(row);
    }
    if (!any) {
        QLabel* empty = plainLabel(text(QStringLiteral("Bildirishnoma yo'q")), m_list, QStringLiteral("emptyLabel"));
        empty->setAlignment(Qt::AlignCenter);
        m_listLayout->addWidget(empty, 1);
    } else {
        m_listLayout->addStretch(1);
    }
}

QString NotificationBottomSheet::text(const QString& key) const {
    return m_callbacks.translate ? m_callbacks.translate(key) : key;
}

void NotificationBottomSheet::tap(const AppNotification& notification) {
    // Copied: closing or a provider change rebuilds the rows, and the row holding the
    // notification goes with them.
    const AppNotification tapped = notification;
    Q_EMIT closeRequested();
    if (tapped.type == NotificationType::lessProduct) {
        if (const std::optional<QString> productId = tapped.productId()) {
            if (m_callbacks.openLocation)
                m_callbacks.openLocation(QStringLiteral("/info-product?productId=") +
                                         QString::fromLatin1(QUrl::toPercentEncoding(*productId)));
            return;
        }
    }
    if (m_callbacks.onNotificationTap)
        m_callbacks.onNotificationTap(tapped);
}

}  // namespace kavsar
