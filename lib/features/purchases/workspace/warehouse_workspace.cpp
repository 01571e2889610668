#include "features/purchases/workspace/warehouse_workspace.h"

#include "core/translation/tr.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::purchases {

namespace {

struct WarehouseSection {
    const char* title;
    const char* description;
    const char* icon;
};

// The titles and descriptions are translation keys.
constexpr WarehouseSection kWarehouseSections[RoravuzuDashboardScreen::kSectionCount] = {
    {"warehouse.purchases", "warehouse.purchases_desc", "shopping_cart"},
    {"warehouse.products", "warehouse.products_desc", "inventory_2"},
    {"warehouse.image_search", "warehouse.image_search_desc", "image_search"},
    {"warehouse.suppliers", "warehouse.suppliers_desc", "local_shipping"},
    {"warehouse.transfers", "warehouse.transfers_desc", "swap_horiz"},
    {"warehouse.waitings", "warehouse.waitings_desc", "assignment"},
};

int warehouseGridColumns(int width) {
    if (width >= 1000)
        return 4;
    if (width >= 600)
        return 2;
    return 1;
}

// The workspace whose hooks are set; a later one keeps its own when an earlier one goes.
const RoravuzuDashboardScreen* gHookOwner = nullptr;

}  // namespace

RoravuzuDashboardScreen::RoravuzuDashboardScreen(Tr& tr, SectionBuilder sections, std::function<void()> signOut,
                                                 QWidget* parent)
    : QWidget(parent), m_tr(tr), m_sections(std::move(sections)), m_signOut(std::move(signOut)) {
    setObjectName(QStringLiteral("warehouseWorkspace"));
    auto* layout = new QVBoxLayout(this);
    auto* titleBar = new QHBoxLayout;
    QToolButton* menuButton = iconToolButton(this, QStringLiteral("warehouseMenuButton"), QStringLiteral("menu"),
                                             AppColors::blue, 24, tr, QStringLiteral("warehouse.operations"));
    connect(menuButton, &QToolButton::clicked, this, [this] { setSideMenuOpen(!sideMenuOpen()); });
    titleBar->addWidget(menuButton);
    QLabel* title = translatedLabel(tr, QStringLiteral("warehouse.dashboard"), this, QStringLiteral("warehouseTitle"));
    titleBar->addWidget(title, 1);
    // While a tab is shown, the way back to the cards; "+" reads as adding something.
    m_homeButton = iconToolButton(this, QStringLiteral("roleHomeButton"), QStringLiteral("home"), AppColors::blue, 24,
                                  tr, QStringLiteral("home"));
    connect(m_homeButton, &QToolButton::clicked, this, &RoravuzuDashboardScreen::showMenu);
    titleBar->addWidget(m_homeButton);
    auto* logout = translatedButton(tr, QStringLiteral("logout"), this, QStringLiteral("signOutButton"));
    // Asked first, as everywhere else a user signs out.
    connect(logout, &QPushButton::clicked, this, [this] { AppDialog::confirmSignOut(this, m_tr, m_signOut); });
    titleBar->addWidget(logout);
    layout->addLayout(titleBar);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(buildMenu());
    auto* tabView = new QWidget(m_stack);
    auto* tabLayout = flushColumn(tabView);
    auto* row = new QHBoxLayout;
    m_tabBar = new QTabBar(tabView);
    m_tabBar->setObjectName(QStringLiteral("warehouseTabs"));
    m_tabBar->setTabsClosable(true);
    m_tabBar->setExpanding(false);
    connect(m_tabBar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        m_selected = index;
        render();
    });
    connect(m_tabBar, &QTabBar::tabCloseRequested, this, &RoravuzuDashboardScreen::closeTab);
    row->addWidget(m_tabBar, 1);
    auto* add = new QToolButton(tabView);
    add->setObjectName(QStringLiteral("warehouseAddTab"));
    add->setText(QStringLiteral("+"));
    bindToolTip(*add, tr, QStringLiteral("add"));
    connect(add, &QToolButton::clicked, this, &RoravuzuDashboardScreen::showMenu);
    row->addWidget(add);
    tabLayout->addLayout(row);
    m_pages = new QStackedWidget(tabView);
    tabLayout->addWidget(m_pages, 1);
    m_stack->addWidget(tabView);
    layout->addWidget(m_stack, 1);
    buildSideMenu();

    gHookOwner = this;
    openTabHook = [this](const QString& tabTitle, PageBuilder build) { openTab(tabTitle, build); };
    closeTabHook = [this] {
        if (m_selected >= 0 && m_selected < m_tabs.size())
            closeTab(m_selected);
    };
    closeTabAndRefreshPurchasesHook = [this] {
        if (m_selected >= 0 && m_selected < m_tabs.size())
            closeTab(m_selected);
        refreshPurchaseTab();
    };
    render();
}

RoravuzuDashboardScreen::~RoravuzuDashboardScreen() {
    if (gHookOwner != this)
        return;
    gHookOwner = nullptr;
    openTabHook = nullptr;
    closeTabHook = nullptr;
    closeTabAndRefreshPurchasesHook = nullptr;
}

QString RoravuzuDashboardScreen::sectionTitle(int section) const {
    const QString key = QString::fromUtf8(kWarehouseSections[section].title);
    return m_tr.text(key);
}

QWidget* RoravuzuDashboardScreen::buildMenu() {
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("warehouseMenu"));
    auto* content = new QWidget(scroll);
    auto* column = flushColumn(content);
    auto* grid = new seller_dashboard::TraderMenuGrid(content, &warehouseGridColumns);
    grid->setObjectName(QStringLiteral("warehouseMenuGrid"));
    column->addWidget(grid);
    column->addStretch();
    scroll->setWidget(content);
    // The cards carry their texts as made, so a language change makes them anew.
    followLanguage(*grid, m_tr, [this, grid] {
        QList<seller_dashboard::TraderMenuCard*> cards;
        for (int section = 0; section < kSectionCount; ++section) {
            const QString description = QString::fromUtf8(kWarehouseSections[section].description);
            auto* card = new seller_dashboard::TraderMenuCard(sectionTitle(section), m_tr.text(description),
                                                              QString::fromUtf8(kWarehouseSections[section].icon),
                                                              [this, section] { openSection(section); });
            card->setObjectName(QStringLiteral("warehouseCard%1").arg(section));
            cards.append(card);
        }
        grid->setCards(cards);
    });
    return scroll;
}

// Over the workspace, from its left edge; a click beside the panel puts it away.
QWidget* RoravuzuDashboardScreen::buildSideMenu() {
    m_scrim = sheetDrawnWidget(this, QStringLiteral("warehouseSideMenuScrim"));
    auto* scrimLayout = insetColumn(m_scrim, {kSideMenuWidth, 0, 0, 0});
    auto* beside = new QPushButton(m_scrim);
    beside->setObjectName(QStringLiteral("warehouseSideMenuBeside"));
    beside->setFlat(true);
    beside->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(beside, &QPushButton::clicked, this, [this] { setSideMenuOpen(false); });
    scrimLayout->addWidget(beside);

    m_sideMenu = new QFrame(m_scrim);
    m_sideMenu->setObjectName(QStringLiteral("warehouseSideMenu"));
    auto* column = insetColumn(m_sideMenu, {16, 24, 16, 16}, 6);
    QLabel* heading = translatedLabel(m_tr, QStringLiteral("warehouse.operations"), m_sideMenu,
                                      QStringLiteral("warehouseSideMenuHeading"));
    column->addWidget(heading);
    for (int section = 0; section < kSectionCount; ++section) {
        auto* entry = new QPushButton(m_sideMenu);
        entry->setObjectName(QStringLiteral("warehouseSideMenuEntry%1").arg(section));
        entry->setIcon(AppStyle::icon(QString::fromUtf8(kWarehouseSections[section].icon), AppColors::white, 20));
        entry->setMinimumHeight(40);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setProperty("warehouseSideMenuEntry", true);
        followLanguage(*entry, m_tr, [this, entry, section] { entry->setText(sectionTitle(section)); });
        connect(entry, &QPushButton::clicked, this, [this, section] {
            setSideMenuOpen(false);
            openSection(section);
        });
        column->addWidget(entry);
    }
    auto* divider = horizontalRule(m_sideMenu);
    divider->setObjectName(QStringLiteral("warehouseSideMenuDivider"));
    column->addWidget(divider);
    column->addWidget(new LanguageSelector(m_tr, m_sideMenu));
    auto* logout =
        new QPushButton(AppStyle::icon(QStringLiteral("exit_to_app"), AppColors::danger, 22), QString(), m_sideMenu);
    logout->setObjectName(QStringLiteral("warehouseSideMenuLogout"));
    logout->setFlat(true);
    logout->setMinimumHeight(40);
    bindText(*logout, m_tr, QStringLiteral("logout"));
    connect(logout, &QPushButton::clicked, this, [this] {
        setSideMenuOpen(false);
        AppDialog::confirmSignOut(this, m_tr, m_signOut);
    });
    column->addWidget(logout);
    column->addStretch(1);
    m_scrim->hide();
    return m_scrim;
}

bool RoravuzuDashboardScreen::sideMenuOpen() const {
    return m_scrim->isVisible();
}

void RoravuzuDashboardScreen::setSideMenuOpen(bool open) {
    m_scrim->setGeometry(rect());
    m_sideMenu->setGeometry(0, 0, std::min(kSideMenuWidth, width()), height());
    m_scrim->setVisible(open);
    if (open)
        m_scrim->raise();
}

void RoravuzuDashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scrim->setGeometry(rect());
    m_sideMenu->setGeometry(0, 0, std::min(kSideMenuWidth, width()), height());
}

void RoravuzuDashboardScreen::openSection(int section) {
    openTab(sectionTitle(section), [this, section] { return m_sections(section, sectionTitle(section)); });
}

bool RoravuzuDashboardScreen::menuShown() const {
    return m_stack->currentIndex() == 0;
}

void RoravuzuDashboardScreen::openTab(const QString& title, const PageBuilder& build) {
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].title == title) {
            m_selected = i;
            render();
            return;
        }
    }
    std::unique_ptr<QWidget> page = build ? build() : nullptr;
    if (!page)
        return;
    QWidget* shown = page.release();
    m_pages->addWidget(shown);
    m_tabs.append({title, shown});
    m_tabBar->addTab(title);
    m_selected = static_cast<int>(m_tabs.size()) - 1;
    render();
}

void RoravuzuDashboardScreen::closeTab(int index) {
    if (index < 0 || index >= m_tabs.size())
        return;
    const Tab tab = m_tabs.takeAt(index);
    m_tabBar->removeTab(index);
    if (tab.page) {
        m_pages->removeWidget(tab.page);
        // The page may be the one asking to be closed, still inside its own handler.
        tab.page->deleteLater();
    }
    if (m_tabs.isEmpty())
        m_selected = -1;
    else if (m_selected >= m_tabs.size())
        m_selected = static_cast<int>(m_tabs.size()) - 1;
    else if (index < m_selected)
        --m_selected;
    render();
}

void RoravuzuDashboardScreen::closeTabShowing(QWidget* page) {
    for (int index = 0; index < tabCount(); ++index) {
        if (tabPage(index) == page) {
            closeTab(index);
            return;
        }
    }
}

void RoravuzuDashboardScreen::refreshPurchaseTab() {
    const QString title = sectionTitle(0);
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].title != title)
            continue;
        std::unique_ptr<QWidget> fresh = m_sections(0, title);
        if (!fresh)
            return;
        if (m_tabs[i].page) {
            m_pages->removeWidget(m_tabs[i].page);
            m_tabs[i].page->deleteLater();
        }
        QWidget* shown = fresh.release();
        m_pages->insertWidget(i, shown);
        m_tabs[i].page = shown;
        m_selected = i;
        render();
        return;
    }
}

void RoravuzuDashboardScreen::showMenu() {
    m_selected = -1;
    render();
}

void RoravuzuDashboardScreen::render() {
    const bool tabsShown = m_selected >= 0 && m_selected < m_tabs.size();
    m_stack->setCurrentIndex(tabsShown ? 1 : 0);
    m_homeButton->setVisible(tabsShown);
    if (!tabsShown)
        return;
    m_tabBar->setCurrentIndex(m_selected);
    if (QWidget* page = m_tabs[m_selected].page)
        m_pages->setCurrentWidget(page);
}

}  // namespace kavsar::purchases
