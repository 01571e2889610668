#include "features/seller_dashboard/view/trader_dashboard_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/seller_dashboard/service/trader_stats.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"
#include "shell/notifications/notification_feed.h"
#include "shell/notifications/widgets/notification_center_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::seller_dashboard {

Q_LOGGING_CATEGORY(lcTraderDashboard, "kavsar.trader_dashboard")

namespace {

constexpr int kDrawerWidth = 300;

}  // namespace

TraderDashboardPage::TraderDashboardPage(TraderDashboardServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_feed(new NotificationFeed(m_services.client, this)) {
    setObjectName(QStringLiteral("traderDashboardPage"));
    auto* column = flushColumn(this, 0);
    column->addWidget(buildAppBar());

    m_body = new QStackedWidget(this);
    m_body->setObjectName(QStringLiteral("traderDashboardBody"));
    m_body->addWidget(buildHomeView());
    auto* tabsView = new QWidget(m_body);
    auto* tabsColumn = flushColumn(tabsView, 0);
    m_tabBar = new QFrame(tabsView);
    m_tabBar->setObjectName(QStringLiteral("traderTabBar"));
    m_tabBar->setFixedHeight(48);
    auto* barRow = insetRow(m_tabBar, 8, 0);
    auto* scroll = framelessScroll(m_tabBar);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("traderTabScroll"));
    auto* chips = new QWidget(scroll);
    chips->setObjectName(QStringLiteral("traderTabChips"));
    m_chips = insetRow(chips, 0, 6, 6);
    scroll->setWidget(chips);
    barRow->addWidget(scroll, 1);
    auto* home = new QToolButton(m_tabBar);
    home->setObjectName(QStringLiteral("tabHomeButton"));
    home->setAutoRaise(true);
    home->setIcon(AppStyle::icon(QStringLiteral("add"), AppColors::blue, 22));
    bindToolTip(*home, m_services.tr, QString::fromUtf8(kHomeTitle));
    connect(home, &QToolButton::clicked, this, &TraderDashboardPage::showHome);
    barRow->addWidget(home);
    tabsColumn->addWidget(m_tabBar);
    m_pages = new QStackedWidget(tabsView);
    m_pages->setObjectName(QStringLiteral("traderTabPages"));
    tabsColumn->addWidget(m_pages, 1);
    m_body->addWidget(tabsView);
    column->addWidget(m_body, 1);

    buildDrawer();
    followLanguage(*this, m_services.tr, [this] { applyTexts(); });

    QTimer::singleShot(0, this, [this] {
        m_feed->load();
        loadStats();
        if (m_services.liveNotifications)
            connectSocket();
    });
}

TraderDashboardPage::~TraderDashboardPage() = default;

std::vector<TraderMenuEntry> TraderDashboardPage::menuEntries() {
    const Tr& tr = m_services.tr;
    const auto page = [this](const char* name, const char* title) -> TraderPageBuilder {
        return [this, pageName = QString::fromUtf8(name), titleKey = QString::fromUtf8(title)] {
            return m_services.page(pageName, m_services.tr.text(titleKey));
        };
    };
    const TraderPageBuilder orders = page("WaitingScreen", kOrdersTitle);
    const QPointer<TraderDashboardPage> self(this);
    const TraderPageBuilder counter = [this, self, orders] {
        // After an order the counter's own tab closes, once its button handler has finished.
        auto onOrderTaken = [self] {
            QTimer::singleShot(0, self.data(), [self] {
                if (!self)
                    return;
                const QStringList titles = self->tabTitles();
                const qsizetype index = titles.indexOf(QString::fromUtf8(kCounterTitle));
                if (index >= 0)
                    self->closeTab(int(index));
            });
        };
        auto onOpenOrders = [self, orders] {
            if (self)
                self->openTab(QString::fromUtf8(kOrdersTitle), orders);
        };
        return m_services.counter(onOrderTaken, onOpenOrders);
    };
    const auto entry = [&tr](const char* key, const char* subtitleKey, const char* icon, TraderPageBuilder build) {
        const QString title = QString::fromUtf8(key);
        return TraderMenuEntry{title, tr.text(title), tr.text(QLatin1String(subtitleKey)), QLatin1String(icon),
                               std::move(build)};
    };
    std::vector<TraderMenuEntry> entries;
    entries.push_back(entry(kCounterTitle, "seller_dashboard.counter_desc", "point_of_sale", counter));
    entries.push_back(entry("Mahsulotlar", "seller_dashboard.products_desc", "inventory_box",
                            page("FetchProductsPage", "Mahsulotlar")));
    entries.push_back(
        entry("Mijozlar", "seller_dashboard.customers_desc", "people", page("FetchCustomersPage", "Mijozlar")));
    entries.push_back(
        entry("Savdolar", "seller_dashboard.sales_desc", "receipt_long", page("FetchTradesPage", "Savdolar")));
    entries.push_back(entry("Savdoni qaytarish", "seller_dashboard.returns_desc", "undo",
                            page("SoldProductsReportPage", "Savdoni qaytarish")));
    entries.push_back(entry(kOrdersTitle, "seller_dashboard.orders_desc", "assignment", orders));
    return entries;
}

QWidget* TraderDashboardPage::buildAppBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("traderAppBar"));
    bar->setFixedHeight(56);
    auto* row = insetRow(bar, 8, 0);
    auto* menu = iconToolButton(bar, QStringLiteral("drawerButton"), QStringLiteral("menu"), AppColors::white, 24,
                                m_services.tr, QStringLiteral("seller_dashboard.operations"));
    connect(menu, &QToolButton::clicked, this, &TraderDashboardPage::openDrawer);
    row->addWidget(menu);
    m_title = plainLabel(QString(), bar, QStringLiteral("traderDashboardTitle"));

    row->addWidget(m_title, 1);

    m_bell = new NotificationCenterWidget(m_services.notificationProvider, m_feed->notifications(),
                                          m_feed->sheetCallbacks(m_services.go, m_services.tr), bar);
    connect(m_feed, &NotificationFeed::changed, m_bell, &NotificationCenterWidget::setNotifications);
    row->addWidget(m_bell);
    // While a tab is shown, the way back to the cards; "+" reads as adding something.
    m_homeButton = iconToolButton(bar, QStringLiteral("roleHomeButton"), QStringLiteral("home"), AppColors::white, 24,
                                  m_services.tr, QStringLiteral("home"));
    connect(m_homeButton, &QToolButton::clicked, this, &TraderDashboardPage::showHome);
    row->addWidget(m_homeButton);
    auto* exit = iconToolButton(bar, QStringLiteral("signOutButton"), QStringLiteral("logout"), AppColors::white, 24,
                                m_services.tr, QStringLiteral("logout"));
    connect(exit, &QToolButton::clicked, this, [this] {
        if (m_services.signOut)
            AppDialog::confirmSignOut(this, m_services.tr, m_services.signOut);
    });
    row->addWidget(exit);
    return bar;
}

QWidget* TraderDashboardPage::buildHomeView() {
    auto* scroll = framelessScroll(this, QStringLiteral("traderHomeView"));
    auto* content = new QWidget(scroll);
    auto* column = flushColumn(content, 0);
    column->addWidget(new PersistentCheckInToggle(m_services.client, m_services.tr, m_services.checkIn, content));
    m_stats = plainLabel(QString(), content, QStringLiteral("traderStats"));
    m_stats->setContentsMargins(28, 8, 28, 0);

    m_stats->hide();
    column->addWidget(m_stats);
    m_statsColumn = column;
    // The figures are written anew in a newly chosen number format.
    connect(&m_services.formats, &NumberFormatStore::changed, m_stats, [this] { showStats(); });
    m_grid = new TraderMenuGrid(content);
    column->addWidget(m_grid);
    column->addStretch();
    scroll->setWidget(content);
    return scroll;
}

QWidget* TraderDashboardPage::buildDrawer() {
    m_scrim = sheetDrawnWidget(this, QStringLiteral("traderDrawerScrim"));
    m_scrim->hide();
    auto* scrimClose = new QPushButton(m_scrim);
    scrimClose->setObjectName(QStringLiteral("traderDrawerScrimButton"));
    scrimClose->setFlat(true);

    QVBoxLayout* scrimLayout = insetColumn(m_scrim, QMargins(kDrawerWidth, 0, 0, 0));
    scrimLayout->addWidget(scrimClose);
    scrimClose->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(scrimClose, &QPushButton::clicked, this, &TraderDashboardPage::closeDrawer);

    m_drawer = new QFrame(m_scrim);
    m_drawer->setObjectName(QStringLiteral("traderDrawer"));
    auto* column = insetColumn(m_drawer, QMargins(16, 24, 16, 16), 4);
    QLabel* heading = translatedLabel(m_services.tr, QStringLiteral("seller_dashboard.operations"), m_drawer,
                                      QStringLiteral("traderDrawerHeading"));
    column->addWidget(heading);
    for (const TraderMenuEntry& entry : menuEntries()) {
        auto* line = new QPushButton(AppStyle::icon(entry.icon, AppColors::blue, 22), QString(), m_drawer);
        bindText(*line, m_services.tr, entry.key);
        line->setObjectName(QStringLiteral("drawerItem"));
        line->setFlat(true);
        line->setMinimumHeight(40);

        connect(line, &QPushButton::clicked, this, [this, key = entry.key, build = entry.build] {
            closeDrawer();
            openTab(key, build);
        });
        column->addWidget(line);
    }
    QFrame* divider = horizontalRule(m_drawer);
    divider->setObjectName(QStringLiteral("traderDrawerDivider"));
    column->addWidget(divider);
    column->addWidget(new LanguageSelector(m_services.tr, m_drawer));
    auto* signOut =
        new QPushButton(AppStyle::icon(QStringLiteral("logout"), QColor(0xD3, 0x2F, 0x2F), 22), QString(), m_drawer);
    bindText(*signOut, m_services.tr, QStringLiteral("logout"));
    signOut->setObjectName(QStringLiteral("drawerSignOut"));
    signOut->setFlat(true);
    signOut->setMinimumHeight(40);

    connect(signOut, &QPushButton::clicked, this, [this] {
        if (m_services.signOut)
            AppDialog::confirmSignOut(this, m_services.tr, m_services.signOut);
    });
    column->addWidget(signOut);
    column->addStretch();
    return m_drawer;
}

void TraderDashboardPage::applyTexts() {
    const std::vector<TraderMenuEntry> entries = menuEntries();
    QList<TraderMenuCard*> cards;
    for (const TraderMenuEntry& entry : entries) {
        cards << new TraderMenuCard(entry.title, entry.subtitle, entry.icon,
                                    [this, key = entry.key, build = entry.build] { openTab(key, build); });
    }
    // The cards lay out their texts when they are made.
    m_grid->setCards(cards);
    showStats();
    rebuild();
}

void TraderDashboardPage::openDrawer() {
    m_scrim->setGeometry(rect());
    m_drawer->setGeometry(0, 0, std::min(kDrawerWidth, width()), height());
    m_scrim->raise();
    m_scrim->show();
}

void TraderDashboardPage::closeDrawer() {
    m_scrim->hide();
}

void TraderDashboardPage::openTab(const QString& key, const TraderPageBuilder& buildPage) {
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const TraderTab& tab) { return tab.key == key; });
    if (found == m_tabs.end()) {
        m_tabs.push_back(TraderTab{key, buildPage, {}});
        m_activeIndex = int(m_tabs.size()) - 1;
    } else {
        m_activeIndex = int(found - m_tabs.begin());
    }
    rebuild();
}

void TraderDashboardPage::closeTab(int index) {
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    removeTabPage(m_tabs[size_t(index)].page);
    m_tabs.erase(m_tabs.begin() + index);
    if (m_tabs.empty())
        m_activeIndex = -1;
    else if (m_activeIndex >= int(m_tabs.size()))
        m_activeIndex = int(m_tabs.size()) - 1;
    rebuild();
}

void TraderDashboardPage::showHome() {
    m_activeIndex = -1;
    rebuild();
}

QStringList TraderDashboardPage::tabTitles() const {
    QStringList titles;
    for (const TraderTab& tab : m_tabs)
        titles << m_services.tr.text(tab.key);
    return titles;
}

const QList<AppNotification>& TraderDashboardPage::notifications() const {
    return m_feed->notifications();
}

QWidget* TraderDashboardPage::tabPage(int index) const {
    if (index < 0 || index >= int(m_tabs.size()))
        return nullptr;
    return m_tabs[size_t(index)].page;
}

QString TraderDashboardPage::title() const {
    if (m_activeIndex < 0 || m_activeIndex >= int(m_tabs.size()))
        return m_services.tr.text(QString::fromUtf8(kHomeTitle));
    return m_services.tr.text(m_tabs[size_t(m_activeIndex)].key);
}

int TraderDashboardPage::gridColumns(int width) {
    return TraderMenuGrid::columnsFor(width);
}

void TraderDashboardPage::removeTabPage(QWidget* page) {
    if (!page)
        return;
    m_pages->removeWidget(page);
    page->hide();
    page->deleteLater();
}

void TraderDashboardPage::takeDownTabPages() {
    for (TraderTab& tab : m_tabs) {
        removeTabPage(tab.page);
        tab.page.clear();
    }
}

void TraderDashboardPage::rebuild() {
    const bool tabsShown = !m_tabs.empty() && m_activeIndex >= 0;
    if (!tabsShown) {
        takeDownTabPages();
    } else {
        for (TraderTab& tab : m_tabs) {
            if (tab.page)
                continue;
            std::unique_ptr<QWidget> page = tab.build ? tab.build() : nullptr;
            if (!page)
                page = std::make_unique<QWidget>();
            tab.page = page.get();
            m_pages->addWidget(page.release());
        }
        m_pages->setCurrentWidget(m_tabs[size_t(m_activeIndex)].page);
    }
    m_body->setCurrentIndex(tabsShown ? 1 : 0);
    m_homeButton->setVisible(tabsShown);
    m_title->setText(title());
    buildTabBar();
}

void TraderDashboardPage::buildTabBar() {
    retireLayoutItems(*m_chips);
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        const QString tabTitle = m_services.tr.text(m_tabs[size_t(i)].key);
        auto* chip = new QFrame(m_chips->parentWidget());
        chip->setObjectName(QStringLiteral("tabChip"));
        chip->setProperty("title", tabTitle);
        chip->setProperty("active", i == m_activeIndex);
        auto* row = insetRow(chip, QMargins(10, 0, 6, 0), 8);
        auto* label = new QPushButton(tabTitle, chip);
        label->setObjectName(QStringLiteral("tabChipTitle"));
        label->setFlat(true);
        connect(label, &QPushButton::clicked, this, [this, i] {
            m_activeIndex = i;
            rebuild();
        });
        row->addWidget(label);
        QToolButton* close =
            iconToolButton(chip, QStringLiteral("tabChipClose"), QStringLiteral("close"), QColor(0x37, 0x41, 0x51), 16,
                           m_services.tr, QStringLiteral("seller_dashboard.close_tab"));
        // Queued: the chip that holds the cross goes with the rebuilt bar.
        connect(
            close, &QToolButton::clicked, this, [this, i] { closeTab(i); }, Qt::QueuedConnection);
        row->addWidget(close);
        m_chips->addWidget(chip);
    }
    m_chips->addStretch();
}

QCoro::Task<void> TraderDashboardPage::connectSocket() {
    const QPointer<TraderDashboardPage> self(this);
    try {
        auto reading = m_services.client.userStorage().fetchUserId();
        const QString userId = co_await reading;
        if (!self)
            co_return;
        auto connecting = m_feed->connectLive(userId);
        co_await connecting;
    } catch (const std::exception& error) {
        qCWarning(lcTraderDashboard) << "notification socket not started:" << error.what();
    }
}

QCoro::Task<void> TraderDashboardPage::loadStats() {
    const QPointer<TraderDashboardPage> self(this);
    try {
        auto reading = m_services.client.userStorage().fetchUserId();
        const QString userId = co_await reading;
        if (!self || userId.isEmpty())
            co_return;
        auto fetching = fetchTraderStats(m_services.client, userId);
        const TraderStats stats = co_await fetching;
        if (!self)
            co_return;
        m_figures = stats;
        showStatsFailure(nullptr);
        showStats();
    } catch (const std::exception& error) {
        qCWarning(lcTraderDashboard) << "seller figures not read:" << error.what();
        if (self)
            showStatsFailure(std::current_exception());
    }
}

void TraderDashboardPage::showStatsFailure(std::exception_ptr failure) {
    retireWidget(m_statsFailure);
    m_statsFailure = nullptr;
    // Figures not read are told, not left out as if the seller had none; those read before stay.
    if (!failure || m_figures)
        return;
    m_statsFailure = loadFailureView(
        m_services.tr, failure, [this] { loadStats(); }, m_stats->parentWidget());
    m_statsColumn->insertWidget(m_statsColumn->indexOf(m_stats) + 1, m_statsFailure);
}

void TraderDashboardPage::showStats() {
    if (!m_figures)
        return;
    const QString som = ShownUnits::som(m_services.tr, ShownUnits::Spelling::Capital);
    const AppNumberFormatter& shown = m_services.formats.formatter();
    m_stats->setText(
        m_services.tr.text(QStringLiteral("seller_dashboard.stats"))
            .arg(m_figures->tradeCount)
            .arg(shown.format(m_figures->totalSum) + u' ' + som, shown.format(m_figures->avgCheck) + u' ' + som));
    m_stats->show();
}

}  // namespace kavsar::seller_dashboard
