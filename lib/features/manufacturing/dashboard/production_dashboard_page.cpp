#include "features/manufacturing/dashboard/production_dashboard_page.h"

#include "core/translation/tr.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::manufacturing {

namespace {

constexpr int kProductionDrawerWidth = 300;
constexpr int kProductionTabMinWidth = 165;

}  // namespace

ProductionDashboardPage::ProductionDashboardPage(QString username, ProductionDashboardServices services,
                                                 QWidget* parent)
    : QWidget(parent), m_username(std::move(username)), m_services(std::move(services)) {
    setObjectName(QStringLiteral("productionDashboardPage"));
    auto* layout = flushColumn(this);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    m_body = new QStackedWidget(this);
    m_body->addWidget(buildHomeView());
    m_body->addWidget(buildTabView());
    layout->addWidget(m_body, 1);
    buildDrawer();
    followLanguage(*this, m_services.tr, [this] { applyTexts(); });
}

ProductionDashboardPage::~ProductionDashboardPage() = default;

std::vector<ProductionMenuEntry> ProductionDashboardPage::menuEntries() const {
    const auto screen = [this](int entry) -> ProductionScreenBuilder {
        return [screen = m_services.screen, entry] { return screen ? screen(entry) : nullptr; };
    };
    const struct {
        const char* key;
        const char* icon;
    } entries[] = {
        {"manufacture.dashboard.production", "precision_manufacturing"},
        {"manufacture.dashboard.requests", "assignment_turned_in"},
        {"manufacture.dashboard.transfers", "swap_horiz"},
        {"manufacture.dashboard.products", "inventory_2"},
        {"manufacture.dashboard.contents", "account_tree"},
    };
    const Tr& tr = m_services.tr;
    std::vector<ProductionMenuEntry> menu;
    int index = 0;
    for (const auto& entry : entries) {
        const QString key = QLatin1String(entry.key);
        menu.push_back(
            {key, tr.text(key), tr.text(key + QStringLiteral("_desc")), QLatin1String(entry.icon), screen(index++)});
    }
    return menu;
}

QWidget* ProductionDashboardPage::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("productionDashboardBar"));
    fillBackground(*bar, AppColors::primary);
    setTextColour(*bar, Qt::white);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    m_menu = iconToolButton(bar, QStringLiteral("productionDashboardMenu"), QStringLiteral("menu"), Qt::white, 24,
                            m_services.tr, QStringLiteral("manufacture.dashboard.menu"));
    connect(m_menu, &QToolButton::clicked, this, &ProductionDashboardPage::openDrawer);
    row->addWidget(m_menu);
    m_title = plainLabel(QString(), bar, QStringLiteral("productionDashboardTitle"));
    setPointFont(*m_title, m_title->font().pointSize() + 3, QFont::Bold);

    row->addWidget(m_title, 1);
    // While a tab is shown, the way back to the cards; "+" reads as adding something.
    m_homeButton = iconToolButton(bar, QStringLiteral("roleHomeButton"), QStringLiteral("home"), Qt::white, 24,
                                  m_services.tr, QStringLiteral("home"));
    connect(m_homeButton, &QToolButton::clicked, this, &ProductionDashboardPage::showHome);
    row->addWidget(m_homeButton);
    return bar;
}

QWidget* ProductionDashboardPage::buildHomeView() {
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("productionHome"));
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    // The cards' columns follow the page's whole width.
    column->setContentsMargins(0, 0, 0, 0);
    if (m_services.attendance) {
        if (std::unique_ptr<QWidget> attendance = m_services.attendance()) {
            attendance->setParent(content);
            column->addWidget(attendance.release());
        }
    }
    m_grid = new seller_dashboard::TraderMenuGrid(content, &ProductionDashboardPage::gridColumns);
    m_grid->setObjectName(QStringLiteral("productionMenuGrid"));
    column->addWidget(m_grid);
    column->addStretch();
    scroll->setWidget(content);
    return scroll;
}

QWidget* ProductionDashboardPage::buildTabView() {
    auto* view = new QWidget(this);
    auto* column = flushColumn(view);
    column->setSpacing(0);
    auto* strip = new QWidget(view);
    strip->setObjectName(QStringLiteral("productionTabStrip"));
    strip->setFixedHeight(48);
    auto* stripRow = insetRow(strip, {4, 0, 4, 0});
    QScrollArea* scroll = framelessScroll(strip);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* chips = new QWidget(scroll);
    m_chips = flushRow(chips);
    m_chips->setSpacing(2);
    scroll->setWidget(chips);
    stripRow->addWidget(scroll, 1);
    m_newTab = iconToolButton(strip, QStringLiteral("productionTabNew"), QStringLiteral("add"), AppColors::primary, 22,
                              m_services.tr, QStringLiteral("manufacture.dashboard.new_tab"));
    connect(m_newTab, &QToolButton::clicked, this, &ProductionDashboardPage::showHome);
    stripRow->addWidget(m_newTab);
    column->addWidget(strip);
    m_pages = new QStackedWidget(view);
    m_pages->setObjectName(QStringLiteral("productionTabPages"));
    column->addWidget(m_pages, 1);
    return view;
}

void ProductionDashboardPage::buildDrawer() {
    m_scrim = new QWidget(this);
    m_scrim->setObjectName(QStringLiteral("productionDrawerScrim"));
    m_scrim->hide();
    auto* scrimLayout = flushRow(m_scrim);
    scrimLayout->setSpacing(0);
    m_drawer = new QFrame(m_scrim);
    m_drawer->setObjectName(QStringLiteral("productionDrawer"));
    m_drawer->setFixedWidth(kProductionDrawerWidth);
    m_drawer->setAutoFillBackground(true);
    QPalette dark = m_drawer->palette();
    dark.setColor(QPalette::Window, QColor(0x1F, 0x29, 0x37));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    m_drawer->setPalette(dark);
    scrimLayout->addWidget(m_drawer);
    auto* outside = new QPushButton(m_scrim);
    outside->setObjectName(QStringLiteral("productionDrawerOutside"));
    outside->setFlat(true);
    outside->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(outside, &QPushButton::clicked, this, &ProductionDashboardPage::closeDrawer);
    scrimLayout->addWidget(outside, 1);

    auto* column = insetColumn(m_drawer, {16, 24, 16, 16}, 4);
    m_drawerHeading = plainLabel(QString(), m_drawer, QStringLiteral("productionDrawerHeading"));
    setPointFont(*m_drawerHeading, m_drawerHeading->font().pointSize() + 2, QFont::Bold);
    column->addWidget(m_drawerHeading);
    int index = 0;
    for (const ProductionMenuEntry& entry : menuEntries()) {
        auto* item = new QPushButton(AppStyle::icon(entry.icon, Qt::white, 22), QString(), m_drawer);
        item->setObjectName(QStringLiteral("productionDrawerItem_%1").arg(index++));
        item->setFlat(true);
        item->setMinimumHeight(40);
        connect(item, &QPushButton::clicked, this, [this, key = entry.key, build = entry.build] {
            closeDrawer();
            openTab(key, build);
        });
        column->addWidget(item);
        m_drawerItems.append(item);
    }
    auto* divider = horizontalRule(m_drawer);
    column->addWidget(divider);
    column->addWidget(new LanguageSelector(m_services.tr, m_drawer));
    m_signOut =
        new QPushButton(AppStyle::icon(QStringLiteral("logout"), QColor(0xD3, 0x2F, 0x2F), 22), QString(), m_drawer);
    m_signOut->setObjectName(QStringLiteral("productionDrawerSignOut"));
    m_signOut->setFlat(true);
    m_signOut->setMinimumHeight(40);
    connect(m_signOut, &QPushButton::clicked, this, [this] {
        if (m_services.signOut)
            m_services.signOut();
    });
    column->addWidget(m_signOut);
    column->addStretch();
}

QList<seller_dashboard::TraderMenuCard*> ProductionDashboardPage::buildCards() {
    QList<seller_dashboard::TraderMenuCard*> cards;
    int index = 0;
    for (const ProductionMenuEntry& entry : menuEntries()) {
        auto* card =
            new seller_dashboard::TraderMenuCard(entry.title, entry.subtitle, entry.icon,
                                                 [this, key = entry.key, build = entry.build] { openTab(key, build); });
        card->setObjectName(QStringLiteral("productionCard_%1").arg(index++));
        cards.append(card);
    }
    return cards;
}

void ProductionDashboardPage::applyTexts() {
    const Tr& tr = m_services.tr;
    m_drawerHeading->setText(tr.text(QStringLiteral("manufacture.dashboard.operations")));
    const std::vector<ProductionMenuEntry> entries = menuEntries();
    for (int i = 0; i < int(m_drawerItems.size()) && i < int(entries.size()); ++i)
        m_drawerItems[i]->setText(entries[size_t(i)].title);
    m_signOut->setText(tr.text(QStringLiteral("logout")));
    // The cards lay out their texts when they are made.
    m_grid->setCards(buildCards());
    showActive();
}

void ProductionDashboardPage::openDrawer() {
    m_scrim->setGeometry(rect());
    m_scrim->raise();
    m_scrim->show();
}

void ProductionDashboardPage::closeDrawer() {
    m_scrim->hide();
}

void ProductionDashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_scrim->isVisible())
        m_scrim->setGeometry(rect());
}

void ProductionDashboardPage::openTab(const QString& key, const ProductionScreenBuilder& build) {
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        if (m_tabs[size_t(i)].key == key) {
            m_activeIndex = i;
            showActive();
            return;
        }
    }
    std::unique_ptr<QWidget> page = build ? build() : nullptr;
    if (!page)
        page = std::make_unique<QWidget>();
    m_pages->addWidget(page.get());
    m_tabs.push_back({key, page.release()});
    m_activeIndex = int(m_tabs.size()) - 1;
    showActive();
}

void ProductionDashboardPage::closeTab(int index) {
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    QPointer<QWidget> page = m_tabs[size_t(index)].page;
    m_tabs.erase(m_tabs.begin() + index);
    if (page) {
        m_pages->removeWidget(page);
        delete page.data();
    }
    if (m_tabs.empty())
        m_activeIndex = -1;
    else if (index < m_activeIndex)
        --m_activeIndex;
    else if (m_activeIndex >= int(m_tabs.size()))
        m_activeIndex = int(m_tabs.size()) - 1;
    showActive();
}

void ProductionDashboardPage::showHome() {
    m_activeIndex = -1;
    showActive();
}

void ProductionDashboardPage::showActive() {
    const bool home = m_activeIndex < 0;
    m_title->setText(title());
    m_body->setCurrentIndex(home ? 0 : 1);
    m_homeButton->setVisible(!home);
    if (!home)
        m_pages->setCurrentWidget(m_tabs[size_t(m_activeIndex)].page);
    rebuildStrip();
}

void ProductionDashboardPage::rebuildStrip() {
    QLayoutItem* item;
    while ((item = m_chips->takeAt(0))) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    QWidget* holder = m_chips->parentWidget();
    const Tr& tr = m_services.tr;
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        const QString tabTitle = tr.text(m_tabs[size_t(i)].key);
        auto* chip = new QFrame(holder);
        chip->setObjectName(QStringLiteral("productionTabChip"));
        chip->setProperty("active", i == m_activeIndex);
        chip->setMinimumWidth(kProductionTabMinWidth);
        chip->setMaximumWidth(260);
        auto* row = insetRow(chip, {10, 0, 4, 0}, 4);
        auto* name = new QPushButton(chip);
        name->setObjectName(QStringLiteral("productionTab_%1").arg(i));
        name->setFlat(true);
        name->setToolTip(tabTitle);
        name->setText(name->fontMetrics().elidedText(tabTitle, Qt::ElideRight, 200));
        connect(name, &QPushButton::clicked, this, [this, i] {
            m_activeIndex = i;
            showActive();
        });
        row->addWidget(name, 1);
        QToolButton* close =
            iconToolButton(chip, QStringLiteral("productionTabClose_%1").arg(i), QStringLiteral("close"),
                           QColor(0x37, 0x41, 0x51), 16, tr, QStringLiteral("manufacture.dashboard.close_tab"));
        connect(close, &QToolButton::clicked, this, [this, i] { closeTab(i); });
        row->addWidget(close);
        m_chips->addWidget(chip);
    }
    m_chips->addStretch();
}

QStringList ProductionDashboardPage::tabTitles() const {
    QStringList titles;
    for (const ProductionTab& tab : m_tabs)
        titles.append(m_services.tr.text(tab.key));
    return titles;
}

QWidget* ProductionDashboardPage::tabPage(int index) const {
    return index >= 0 && index < int(m_tabs.size()) ? m_tabs[size_t(index)].page.data() : nullptr;
}

QString ProductionDashboardPage::title() const {
    return m_services.tr.text(m_activeIndex < 0 ? QLatin1String(kHomeTitleKey) : m_tabs[size_t(m_activeIndex)].key);
}

int ProductionDashboardPage::cardColumns() const {
    return m_grid->columns();
}

int ProductionDashboardPage::gridColumns(int width) {
    if (width >= 1200)
        return 4;
    if (width >= 650)
        return 2;
    return 1;
}

}  // namespace kavsar::manufacturing
