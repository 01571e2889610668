#include "features/role_dashboards/page/role_dashboard_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "features/role_dashboards/config/role_dashboard_service.h"
#include "features/role_dashboards/panels/widget_panel_service.h"
#include "features/role_dashboards/video/video_tutorial_page.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"
#include "shell/notifications/notification_feed.h"
#include "shell/notifications/widgets/notification_center_widget.h"
#include "shell/router/page_registry.h"

#include <QDateTime>
#include <QEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::role_dashboards {

namespace {

constexpr int kSidePanelWidth = 380;
constexpr int kSideBySideWidth = 1000;
constexpr QRgb kPanelColor = 0xFFEA580C;

// One card of the home grid: white with the icon in its colour, filled with its colour while
// the mouse is over it.
class DashboardCard : public TapFrame {
public:
    DashboardCard(const QString& title, const QString& description, const QString& icon, QRgb color,
                  std::function<void()> onTap, QWidget* parent)
        : TapFrame(std::move(onTap), parent), m_icon(icon), m_color(color) {
        setObjectName(QStringLiteral("dashboardCard"));
        setAccessibleName(title);
        auto* layout = paddedColumn(this, 18);
        m_iconLabel = new QLabel(this);
        m_title = new QLabel(title, this);
        m_title->setObjectName(QStringLiteral("dashboardCardTitle"));
        m_description = new QLabel(description, this);
        m_description->setObjectName(QStringLiteral("dashboardCardDescription"));
        for (QLabel* label : {m_title, m_description}) {
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
        }
        layout->addWidget(m_iconLabel);
        layout->addWidget(m_title);
        layout->addWidget(m_description);
        layout->addStretch();
        paintState();
    }
    QString title() const { return m_title->text(); }
    bool hovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override {
        QFrame::enterEvent(event);
        m_hovered = true;
        paintState();
    }
    void leaveEvent(QEvent* event) override {
        QFrame::leaveEvent(event);
        m_hovered = false;
        paintState();
    }
    // The card's own colour comes from the configuration: the sheet cannot know it, so the filled
    // card is painted here; the sheet draws the plain card and the texts of both.
    void paintEvent(QPaintEvent* event) override {
        if (m_hovered) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(m_color));
            painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
        }
        QFrame::paintEvent(event);
    }

private:
    static constexpr qreal kCardRadius = 18;

    void paintState() {
        const QColor iconColor = m_hovered ? QColor(Qt::white) : QColor::fromRgba(m_color);
        m_iconLabel->setPixmap(AppStyle::icon(m_icon, iconColor, 38).pixmap(38, 38));
        if (property("hovered").toBool() == m_hovered)
            return;
        setProperty("hovered", m_hovered);
        for (QWidget* shown :
             {static_cast<QWidget*>(this), static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_description)})
            repolish(*shown);
        update();
    }

    QString m_icon;
    QRgb m_color;
    bool m_hovered = false;
    QLabel* m_iconLabel;
    QLabel* m_title;
    QLabel* m_description;
};

// Keeps a grid cell 1.45 times as wide as high.
class CardCell : public QWidget {
public:
    explicit CardCell(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        flushColumn(this);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(width / 1.45); }
    QSize sizeHint() const override { return QSize(290, 200); }
};

}  // namespace

int dashboardGridColumns(int width) {
    if (width >= 1100)
        return 4;
    if (width >= 650)
        return 2;
    return 1;
}

RoleDashboardPage::RoleDashboardPage(RoleDashboardServices services, QString roleId, QString title,
                                     std::optional<DashboardObject> storedConfig, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_roleId(std::move(roleId)),
      m_title(std::move(title)),
      m_storedConfig(std::move(storedConfig)) {
    setObjectName(QStringLiteral("roleDashboardPage"));
    m_catalog = dashboardPageCatalog(m_services.client, m_services.pages);
    if (m_services.notificationProvider)
        m_feed = new NotificationFeed(m_services.client, this);
    buildFrame();
    followLanguage(*this, m_services.tr, [this] {
        if (m_loading)
            return;
        renderHome();
        renderDrawer();
        renderTabs();
    });
    if (m_feed) {
        m_feed->load();
        if (m_services.liveNotifications)
            connectNotifications();
    }
    load();
}

RoleDashboardPage::~RoleDashboardPage() {
    // The tab pages go before the layouts that hold them.
    m_pages.clear();
}

QString RoleDashboardPage::languageCode() const {
    return m_services.tr.language();
}

QWidget* RoleDashboardPage::tabPage(qsizetype index) const {
    if (index < 0 || index >= qsizetype(m_pages.size()))
        return nullptr;
    return m_pages.at(size_t(index)).page.get();
}

QCoro::Task<void> RoleDashboardPage::load() {
    QPointer<RoleDashboardPage> self(this);
    std::optional<UserModel> user;
    try {
        QCoro::Task<std::optional<UserModel>> reading = m_services.client.userStorage().getCurrentUser();
        user = co_await reading;
    } catch (const std::exception&) {
        // Without the user there are no panels to add; the configuration still loads.
    }
    if (!self)
        co_return;
    if (user && !user->business.id.isEmpty()) {
        QCoro::Task<void> panels = readPanels(user->business.id);
        co_await panels;
        if (!self)
            co_return;
    }
    RoleDashboardService service(m_services.client);
    std::optional<DashboardObject> configuration;
    try {
        QCoro::Task<std::optional<DashboardObject>> asking = service.getConfiguration(m_roleId);
        configuration = co_await asking;
    } catch (const std::exception&) {
        // The server could not be asked: the copy stored with the role is the best there is.
        configuration = std::nullopt;
    }
    if (!self)
        co_return;
    if (!configuration)
        configuration = m_storedConfig;
    if (configuration) {
        m_items = objectList(*configuration, "items").value_or(DashboardObjects{});
        m_menu = objectList(*configuration, "menu").value_or(DashboardObjects{});
    }
    m_loading = false;
    m_body->setCurrentIndex(1);
    renderHome();
    renderDrawer();
    renderTabs();
}

QCoro::Task<void> RoleDashboardPage::connectNotifications() {
    QPointer<RoleDashboardPage> self(this);
    try {
        QCoro::Task<QString> reading = m_services.client.userStorage().fetchUserId();
        const QString userId = co_await reading;
        if (!self)
            co_return;
        QCoro::Task<void> connecting = m_feed->connectLive(userId);
        co_await connecting;
    } catch (const std::exception&) {
        // Without the live socket the bell still shows what the list read.
    }
}

QCoro::Task<void> RoleDashboardPage::readPanels(QString businessId) {
    // Panels are pages only where this build has their view.
    if (!m_services.pages.hasPage || !m_services.pages.hasPage(QStringLiteral("WidgetPanelView")))
        co_return;
    QPointer<RoleDashboardPage> self(this);
    DashboardObjects panels;
    try {
        const WidgetPanelService service(m_services.client);
        QCoro::Task<QList<boost::json::object>> asking = service.getPanels(businessId);
        panels = co_await asking;
    } catch (const std::exception&) {
        // Unreadable panels: the dashboard simply has none.
        co_return;
    }
    if (!self)
        co_return;
    for (const DashboardObject& panel : panels)
        m_catalog.append(panelDefinition(panel, businessId));
}

DashboardPageDefinition RoleDashboardPage::panelDefinition(const DashboardObject& panel,
                                                           const QString& businessId) const {
    QString id = fieldText(panel, "id");
    if (!panel.contains("id"))
        id = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    const QString name = panel.contains("name") ? fieldText(panel, "name") : QStringLiteral("Widgetli panel");
    const QString icon = QStringLiteral("dashboard_customize_rounded");
    const DashboardPageSource* pages = &m_services.pages;
    return DashboardPageDefinition{QStringLiteral("widget_panel_") + id,
                                   name,
                                   fieldText(panel, "description"),
                                   icon,
                                   icon,
                                   kPanelColor,
                                   [pages, id, businessId]() -> std::unique_ptr<QWidget> {
                                       RouteArguments arguments;
                                       arguments.set(QStringLiteral("panelId"), id);
                                       arguments.set(QStringLiteral("businessId"), businessId);
                                       return pages->build(QStringLiteral("WidgetPanelView"), arguments);
                                   }};
}

std::unique_ptr<QWidget> RoleDashboardPage::pageFor(const DashboardPageDefinition& entry, const DashboardObject& item) {
    if (entry.pageKey == QLatin1String(kVideoTutorialKey))
        return std::make_unique<VideoTutorialPage>(fieldText(item, "videoUrl"), true, m_services.makePlayer,
                                                   &m_services.tr);
    std::unique_ptr<QWidget> page;
    try {
        page = entry.builder();
    } catch (const std::exception&) {
        page.reset();
    }
    if (!page) {
        auto* message = new QLabel();
        bindText(*message, m_services.tr, QStringLiteral("Sahifani ochib bo‘lmadi"));
        message->setObjectName(QStringLiteral("dashboardPageMissing"));
        message->setAlignment(Qt::AlignCenter);
        page.reset(message);
    }
    return page;
}

void RoleDashboardPage::open(const QString& pageKey, const QString& title, const DashboardObject& item) {
    const DashboardPageDefinition* entry = findDashboardPage(m_catalog, pageKey);
    if (!entry)
        return;
    if (m_tabs.open(pageKey, title)) {
        std::unique_ptr<QWidget> page = pageFor(*entry, item);
        m_tabPages->addWidget(page.get());
        m_pages.push_back(OpenPage{pageKey, title, std::move(page)});
    }
    renderTabs();
}

void RoleDashboardPage::close(qsizetype index) {
    if (index < 0 || index >= qsizetype(m_pages.size()))
        return;
    m_tabs.close(index);
    m_pages.erase(m_pages.begin() + index);
    renderTabs();
}

void RoleDashboardPage::showHome() {
    m_tabs.showHome();
    renderTabs();
}

void RoleDashboardPage::buildFrame() {
    auto* layout = flushColumn(this, 0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("roleDashboardTitleBar"));
    auto* barLayout = paddedRow(bar, 8);
    auto* menuButton = tippedToolButton(bar, QStringLiteral("roleDashboardMenuButton"), QStringLiteral("menu"),
                                        Qt::white, 24, m_services.tr, QStringLiteral("Menyu"));
    auto* title = plainLabel(m_title, bar, QStringLiteral("roleDashboardTitle"));
    auto* signOut = tippedToolButton(bar, QStringLiteral("roleDashboardSignOut"), QStringLiteral("logout"), Qt::white,
                                     24, m_services.tr, QStringLiteral("logout"));
    connect(signOut, &QToolButton::clicked, this, [this] {
        if (m_services.signOut)
            m_services.signOut();
    });
    barLayout->addWidget(menuButton);
    barLayout->addWidget(title, 1);
    if (m_feed) {
        auto* bell = new NotificationCenterWidget(*m_services.notificationProvider, m_feed->notifications(),
                                                  m_feed->sheetCallbacks(m_services.go, m_services.tr), bar);
        connect(m_feed, &NotificationFeed::changed, bell, &NotificationCenterWidget::setNotifications);
        barLayout->addWidget(bell);
    }
    barLayout->addWidget(signOut);
    layout->addWidget(bar);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("roleDashboardProgress")));
    auto* content = sheetDrawnWidget(m_body, QStringLiteral("roleDashboardBody"));
    auto* row = flushRow(content, 0);

    m_drawer = new QFrame(content);
    m_drawer->setObjectName(QStringLiteral("roleDashboardDrawer"));
    m_drawer->setFixedWidth(300);
    auto* drawerScroll = framelessScroll(m_drawer);
    auto* drawerLayout = flushColumn(m_drawer);
    drawerLayout->addWidget(drawerScroll);
    auto* drawerList = new QWidget(drawerScroll);
    m_drawerEntries = new QVBoxLayout(drawerList);
    drawerScroll->setWidget(drawerList);
    m_drawer->hide();
    connect(menuButton, &QToolButton::clicked, this, [this] { m_drawer->setVisible(!m_drawer->isVisible()); });
    row->addWidget(m_drawer);

    m_views = new QStackedWidget(content);
    auto* homeScroll = framelessScroll(m_views, QStringLiteral("roleDashboardHome"));
    m_gridHost = new QWidget(homeScroll);
    m_gridHost->setObjectName(QStringLiteral("roleDashboardGrid"));
    auto* homeLayout = paddedColumn(m_gridHost, 24);
    // The user's arrival and leave of the day stand above the cards, as on every home.
    homeLayout->addWidget(
        new seller_dashboard::PersistentCheckInToggle(m_services.client, m_services.tr, {}, m_gridHost));
    m_grid = new QGridLayout();
    m_grid->setSpacing(18);
    homeLayout->addLayout(m_grid);
    homeLayout->addStretch();
    homeScroll->setWidget(m_gridHost);
    m_views->addWidget(homeScroll);

    auto* tabbed = new QWidget(m_views);
    tabbed->setObjectName(QStringLiteral("roleDashboardTabbed"));
    auto* tabbedLayout = flushColumn(tabbed, 0);
    auto* stripBand = new QFrame(tabbed);
    stripBand->setObjectName(QStringLiteral("roleDashboardTabStrip"));
    stripBand->setFixedHeight(48);
    auto* bandLayout = insetRow(stripBand, 8, 4);
    auto* stripScroll = framelessScroll(stripBand);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* stripRow = new QWidget(stripScroll);
    m_strip = flushRow(stripRow);
    stripScroll->setWidget(stripRow);
    auto* plus = tippedToolButton(stripBand, QStringLiteral("roleDashboardHomeButton"), QStringLiteral("add"),
                                  QColor(0xFF1F2937), 22, m_services.tr, QStringLiteral("home"));
    connect(plus, &QToolButton::clicked, this, [this] { showHome(); });
    bandLayout->addWidget(stripScroll, 1);
    bandLayout->addWidget(plus);
    tabbedLayout->addWidget(stripBand);

    auto* split = new QHBoxLayout();
    split->setSpacing(0);
    m_sidePanel = new QFrame(tabbed);
    m_sidePanel->setObjectName(QStringLiteral("roleDashboardVideoPanel"));
    m_sidePanel->setFixedWidth(kSidePanelWidth);
    auto* sideLayout = new QVBoxLayout(m_sidePanel);
    auto* sideHead = new QHBoxLayout();
    auto* play = new QLabel(m_sidePanel);
    play->setPixmap(AppStyle::icon(QStringLiteral("play_circle"), QColor(0xFFDC2626), 22).pixmap(22, 22));
    auto* sideTitle = new QLabel(m_sidePanel);
    bindText(*sideTitle, m_services.tr, QStringLiteral("Video darslik"));
    sideHead->addWidget(play);
    sideHead->addWidget(sideTitle, 1);
    sideLayout->addLayout(sideHead);
    m_sideHolder = new QVBoxLayout();
    sideLayout->addLayout(m_sideHolder, 1);
    m_sideDivider = new QFrame(tabbed);
    static_cast<QFrame*>(m_sideDivider)->setFrameShape(QFrame::VLine);
    m_tabPages = new QStackedWidget(tabbed);
    m_tabPages->setObjectName(QStringLiteral("roleDashboardTabPages"));
    split->addWidget(m_sidePanel);
    split->addWidget(m_sideDivider);
    split->addWidget(m_tabPages, 1);
    tabbedLayout->addLayout(split, 1);
    m_views->addWidget(tabbed);
    row->addWidget(m_views, 1);

    m_body->addWidget(content);
    layout->addWidget(m_body, 1);
}

void RoleDashboardPage::renderHome() {
    retireLayoutItems(*m_grid);
    const QString language = languageCode();
    m_columns = dashboardGridColumns(m_gridHost->width() - 48);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        auto* cell = new CardCell(m_gridHost);
        cell->setObjectName(QStringLiteral("dashboardCell"));
        const DashboardObject item = localizedItem(m_items.at(i), language);
        if (const DashboardPageDefinition* entry = findDashboardPage(m_catalog, fieldText(item, "pageKey"))) {
            // The tab keeps the title as written, so it reads in whatever language is chosen later.
            const QString title = textOr(item, "title", entry->title);
            const QString key = entry->pageKey;
            cell->layout()->addWidget(new DashboardCard(
                shownCatalogueText(m_services.tr, title),
                shownCatalogueText(m_services.tr, textOr(item, "description", entry->description)),
                dashboardIcon(fieldText(item, "icon"), entry->icon), colorOr(fieldText(item, "color"), entry->color),
                [this, key, title, item] { open(key, title, item); }, cell));
        }
        m_grid->addWidget(cell, int(i / m_columns), int(i % m_columns));
    }
    for (int column = 0; column < 4; ++column)
        m_grid->setColumnStretch(column, column < m_columns ? 1 : 0);
}

void RoleDashboardPage::addDrawerRow(QVBoxLayout* list, const QString& label, const QString& icon, QRgb color,
                                     int iconSize, bool child, std::function<void()> choose) {
    auto* row = new QPushButton(label, m_drawer);
    row->setObjectName(child ? QStringLiteral("roleDashboardDrawerChild") : QStringLiteral("roleDashboardDrawerEntry"));
    row->setIcon(AppStyle::icon(icon, QColor::fromRgba(color), iconSize));
    row->setIconSize(QSize(iconSize, iconSize));
    if (choose) {
        connect(row, &QPushButton::clicked, this, [this, choose = std::move(choose)] {
            m_drawer->hide();
            choose();
        });
    }
    list->addWidget(row);
}

void RoleDashboardPage::renderDrawer() {
    retireLayoutItems(*m_drawerEntries);
    const QString language = languageCode();
    auto* heading = plainLabel(m_title, m_drawer, QStringLiteral("roleDashboardDrawerTitle"));
    m_drawerEntries->addWidget(heading);
    if (!m_menu.isEmpty()) {
        for (const DashboardObject& node : m_menu) {
            const DashboardPageDefinition* entry = findDashboardPage(m_catalog, fieldText(node, "pageKey"));
            if (!entry)
                continue;
            const DashboardObject merged = localizedItem(mergedWithItem(node, m_items), language);
            const QString label = shownCatalogueText(m_services.tr, textOr(merged, "title", entry->title));
            const QString iconName = node.contains("icon") ? fieldText(node, "icon") : entry->iconName;
            const QString icon = dashboardIcon(iconName, entry->icon);
            const QRgb color = colorOr(fieldText(node, "color"), entry->color);
            const DashboardObjects children = objectElements(node.if_contains("children"));
            if (children.isEmpty()) {
                const QString key = entry->pageKey;
                addDrawerRow(m_drawerEntries, label, icon, color, 24, false,
                             [this, key, label, node] { open(key, label, node); });
                continue;
            }
            addDrawerRow(m_drawerEntries, label + QStringLiteral("  ▾"), icon, color, 24, false, {});
            for (const DashboardObject& child : children) {
                const DashboardPageDefinition* childEntry = findDashboardPage(m_catalog, fieldText(child, "pageKey"));
                if (!childEntry)
                    continue;
                const DashboardObject childMerged = localizedItem(mergedWithItem(child, m_items), language);
                const QString childLabel =
                    shownCatalogueText(m_services.tr, textOr(childMerged, "title", childEntry->title));
                const QString childIconName = child.contains("icon") ? fieldText(child, "icon") : childEntry->iconName;
                const QString key = childEntry->pageKey;
                addDrawerRow(m_drawerEntries, childLabel, dashboardIcon(childIconName, childEntry->icon),
                             colorOr(fieldText(child, "color"), childEntry->color), 20, true,
                             [this, key, childLabel, child] { open(key, childLabel, child); });
            }
        }
    } else {
        for (const DashboardObject& raw : m_items) {
            const DashboardObject item = localizedItem(raw, language);
            const DashboardPageDefinition* entry = findDashboardPage(m_catalog, fieldText(item, "pageKey"));
            if (!entry)
                continue;
            const QString title = textOr(item, "title", entry->title);
            const QString key = entry->pageKey;
            addDrawerRow(m_drawerEntries, shownCatalogueText(m_services.tr, title),
                         dashboardIcon(fieldText(item, "icon"), entry->icon),
                         colorOr(fieldText(item, "color"), entry->color), 24, false,
                         [this, key, title, item] { open(key, title, item); });
        }
    }
    m_drawerEntries->addWidget(horizontalRule(m_drawer));
    m_drawerEntries->addWidget(new LanguageSelector(m_services.tr, m_drawer));
    auto* signOut = new QPushButton(m_drawer);
    signOut->setObjectName(QStringLiteral("roleDashboardDrawerSignOut"));
    signOut->setIcon(AppStyle::icon(QStringLiteral("logout"), QColor(0xFFEF4444), 22));
    signOut->setText(m_services.tr.text(QStringLiteral("logout")));
    connect(signOut, &QPushButton::clicked, this, [this] {
        if (m_services.signOut)
            m_services.signOut();
    });
    m_drawerEntries->addWidget(signOut);
    m_drawerEntries->addStretch();
}

void RoleDashboardPage::renderTabs() {
    if (m_loading)
        return;
    retireLayoutItems(*m_strip);
    const qsizetype active = m_tabs.activeIndex();
    if (active < 0 || m_pages.empty()) {
        m_views->setCurrentIndex(0);
        return;
    }
    for (qsizetype i = 0; i < qsizetype(m_pages.size()); ++i) {
        auto* label = new QPushButton(shownCatalogueText(m_services.tr, m_pages.at(size_t(i)).title));
        label->setObjectName(QStringLiteral("roleDashboardTab"));
        label->setCheckable(true);
        label->setChecked(i == active);
        connect(label, &QPushButton::clicked, this, [this, i] {
            m_tabs.setActive(i);
            renderTabs();
        });
        auto* closeMark = new QToolButton();
        closeMark->setObjectName(QStringLiteral("roleDashboardTabClose"));
        AppStyle::setIcon(*closeMark, QStringLiteral("close"), QColor(0xFF475569), 16);
        bindToolTip(*closeMark, m_services.tr, QStringLiteral("close"));
        connect(closeMark, &QToolButton::clicked, this, [this, i] { close(i); });
        m_strip->addWidget(label);
        m_strip->addWidget(closeMark);
    }
    m_strip->addStretch();

    // A video tab that is not shown plays beside the shown page on a wide window.
    qsizetype video = -1;
    if (width() >= kSideBySideWidth) {
        for (qsizetype i = 0; i < qsizetype(m_pages.size()); ++i) {
            if (i != active && m_pages.at(size_t(i)).pageKey == QLatin1String(kVideoTutorialKey)) {
                video = i;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < qsizetype(m_pages.size()); ++i) {
        QWidget* page = m_pages.at(size_t(i)).page.get();
        if (i == video) {
            if (page->parentWidget() != m_sidePanel) {
                m_tabPages->removeWidget(page);
                m_sideHolder->addWidget(page);
            }
            page->show();
        } else if (page->parentWidget() == m_sidePanel) {
            m_sideHolder->removeWidget(page);
            m_tabPages->addWidget(page);
        }
    }
    m_sidePanel->setVisible(video >= 0);
    m_sideDivider->setVisible(video >= 0);
    m_tabPages->setCurrentWidget(m_pages.at(size_t(active)).page.get());
    m_views->setCurrentIndex(1);
}

void RoleDashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_loading)
        return;
    if (dashboardGridColumns(m_gridHost->width() - 48) != m_columns)
        renderHome();
    renderTabs();
}

}  // namespace kavsar::role_dashboards
