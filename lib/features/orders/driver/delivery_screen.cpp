#include "features/orders/driver/delivery_screen.h"
#include "kit/widgets/repolish.h"

#include "core/repositories/outlay_repository.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"
#include "shell/notifications/notification_feed.h"
#include "shell/notifications/widgets/notification_center_widget.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::orders {

Q_LOGGING_CATEGORY(lcDeliveryScreen, "kavsar.delivery_screen")

namespace {

// The driver's primary blue.
const QColor kBarBlue(0x33, 0x7A, 0xFF);

struct TabEntry {
    const char* key;
    const char* icon;
};

constexpr TabEntry kTabEntries[DeliveryScreen::kTabCount] = {
    {"Mashina", "directions_car"},
    {"Buyurtmalar", "assignment"},
    {"Mijozlar", "people"},
};

}  // namespace

DeliveryScreen::DeliveryScreen(DeliveryScreenServices services, QString userId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_userId(std::move(userId)),
      m_feed(new NotificationFeed(m_services.client, this)) {
    setObjectName(QStringLiteral("deliveryScreen"));
    auto* column = flushColumn(this, 0);
    column->addWidget(buildBar());
    column->addWidget(
        new seller_dashboard::PersistentCheckInToggle(m_services.client, m_services.tr, m_services.checkIn, this));

    m_body = new QStackedWidget(this);
    m_noCar = plainLabel(QString(), m_body, QStringLiteral("deliveryNoCar"));
    m_noCar->setAlignment(Qt::AlignCenter);
    m_noCar->setWordWrap(true);
    bindText(*m_noCar, m_services.tr, QStringLiteral("delivery.no_car"));
    m_body->addWidget(m_noCar);
    m_tabs = new QStackedWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("deliveryTabs"));
    m_body->addWidget(m_tabs);
    column->addWidget(m_body, 1);
    column->addWidget(buildTabBar());

    QTimer::singleShot(0, this, [this] {
        findCar();
        m_feed->load();
        if (m_services.liveNotifications)
            connectLive();
    });
}

DeliveryScreen::~DeliveryScreen() = default;

QWidget* DeliveryScreen::buildBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("deliveryBar"));
    bar->setFixedHeight(56);
    auto* row = insetRow(bar, QMargins(16, 0, 8, 0));
    QLabel* title = plainLabel(QString(), bar, QStringLiteral("deliveryTitle"));
    bindText(*title, m_services.tr, QStringLiteral("Yetkazib berish"));
    row->addWidget(title, 1);
    m_bell = new NotificationCenterWidget(m_services.notificationProvider, m_feed->notifications(),
                                          m_feed->sheetCallbacks(m_services.go, m_services.tr), bar);
    connect(m_feed, &NotificationFeed::changed, m_bell, &NotificationCenterWidget::setNotifications);
    // At the right end also when the title gives way.
    row->addWidget(m_bell, 0, Qt::AlignRight);
    QToolButton* exit = iconToolButton(bar, QStringLiteral("signOutButton"),
                                       AppStyle::icon(QStringLiteral("logout"), AppColors::white, 24), m_services.tr,
                                       QStringLiteral("logout"));
    exit->setIconSize(QSize(24, 24));
    connect(exit, &QToolButton::clicked, this, [this] {
        if (m_services.signOut)
            AppDialog::confirmSignOut(this, m_services.tr, m_services.signOut);
    });
    row->addWidget(exit);
    // Under the window's title bar, which names the page and signs out from its side-bar, the
    // bar keeps only the bell, on the page's own ground.
    followShellTitleBar(*this, [bar, title, exit, bell = m_bell](bool under) {
        bar->setProperty("underTitleBar", under);
        repolish(*bar);
        bar->setFixedHeight(under ? bell->height() + 8 : 56);
        title->setVisible(!under);
        exit->setVisible(!under);
        bell->setIconColor(under ? AppColors::text : AppColors::white);
    });
    return bar;
}

QWidget* DeliveryScreen::buildTabBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("deliveryTabBar"));
    auto* row = flushRow(bar, 0);
    m_tabButtons = new QButtonGroup(this);
    m_tabButtons->setExclusive(true);
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("deliveryTab"));
        button->setCheckable(true);
        button->setChecked(tab == m_selectedTab);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setIcon(AppStyle::icon(QLatin1String(kTabEntries[tab].icon), kBarBlue, 24));
        button->setIconSize(QSize(24, 24));
        bindText(*button, m_services.tr, QLatin1String(kTabEntries[tab].key));
        m_tabButtons->addButton(button, tab);
        row->addWidget(button);
    }
    connect(m_tabButtons, &QButtonGroup::idClicked, this, &DeliveryScreen::selectTab);
    return bar;
}

void DeliveryScreen::selectTab(int tab) {
    if (tab < 0 || tab >= kTabCount)
        return;
    m_selectedTab = tab;
    if (QAbstractButton* button = m_tabButtons->button(tab))
        button->setChecked(true);
    if (m_tabs->count() == kTabCount)
        m_tabs->setCurrentIndex(tab);
}

QWidget* DeliveryScreen::tabPage(int tab) const {
    if (tab < 0 || tab >= m_tabs->count())
        return nullptr;
    return m_tabs->widget(tab);
}

// All three at once, so the orders start loading while the car is shown.
void DeliveryScreen::showTabs() {
    const auto made = [this](std::unique_ptr<QWidget> page) {
        m_tabs->addWidget(page ? page.release() : new QWidget(m_tabs));
    };
    made(m_services.carDetails ? m_services.carDetails(m_carId) : nullptr);
    made(m_services.orders ? m_services.orders() : nullptr);
    made(m_services.customers ? m_services.customers() : nullptr);
    m_tabs->setCurrentIndex(m_selectedTab);
    m_body->setCurrentWidget(m_tabs);
}

QCoro::Task<void> DeliveryScreen::findCar() {
    const QPointer<DeliveryScreen> self(this);
    try {
        auto finding = fetchCarIdByUserId(m_services.client, m_userId);
        const std::optional<QString> found = co_await finding;
        if (!self || !found)
            co_return;
        m_carId = *found;
        showTabs();
    } catch (const std::exception& error) {
        qCWarning(lcDeliveryScreen).noquote() << "❌ Car ID olishda xatolik: " + QString::fromUtf8(error.what());
    }
}

QCoro::Task<void> DeliveryScreen::connectLive() {
    try {
        auto connecting = m_feed->connectLive(m_userId);
        co_await connecting;
    } catch (const std::exception& error) {
        qCWarning(lcDeliveryScreen) << "notification socket not started:" << error.what();
    }
}

}  // namespace kavsar::orders
