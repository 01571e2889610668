#include "shell/frame/navigation_view_widget.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "shell/frame/sidebar_controller.h"
#include "shell/menus/service/menu_service.h"
#include "shell/router/route_lists.h"
#include "shell/sidebar/sidebar_wrapper.h"
#include "shell/tabs/tab_strip_calculator.h"
#include "toolkit/router/router.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

namespace kavsar {

namespace {

const QString kHomeRoute = QStringLiteral("/a");
constexpr int kStripHeight = 42;
constexpr int kChipMinWidth = 130;
constexpr int kChipMaxWidth = 230;
constexpr int kCalculatorRightGap = 16;

// A chip's title on one line, cut with "…" to the width the chip really gives it: a full strip
// squeezes chips below the width a title would need, and a title cut for a wider chip would
// then be clipped without its ellipsis.
class ElidedTitle : public QLabel {
public:
    ElidedTitle(const QString& text, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setFull(text);
    }

    void setFull(const QString& text) {
        if (text == m_full && !this->text().isEmpty())
            return;
        m_full = text;
        setProperty("fullText", text);
        setText(text);
        updateGeometry();
        elide();
    }

    QSize sizeHint() const override {
        // Rounded up: a width a fraction short of the text would cut it.
        const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(m_full)) + 1;
        return {text + contentsMargins().left() + contentsMargins().right(), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            elide();
    }

private:
    void elide() {
        const int room = contentsRect().width();
        const QString shown = QFontMetricsF(font()).horizontalAdvance(m_full) <= room
                                  ? m_full
                                  : fontMetrics().elidedText(m_full, Qt::ElideRight, room);
        if (shown != text())
            setText(shown);
    }

    QString m_full;
};

// The row of chips scrolls sideways without a scroll bar under it, which would eat into the
// strip: the wheel, either way, moves it along, and the active chip is kept in view.
class ChipRow : public QScrollArea {
public:
    explicit ChipRow(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("desktopTabScroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        const QPoint pixels = event->pixelDelta();
        const QPoint angle = event->angleDelta();
        const QPoint delta = !pixels.isNull() ? pixels : angle / 2;
        const int along = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
        QScrollBar* bar = horizontalScrollBar();
        if (along == 0 || bar->maximum() == 0) {
            event->ignore();
            return;
        }
        bar->setValue(bar->value() - along);
        event->accept();
    }

public:
    // Scrolls the chip into view now and again whenever the row is laid out anew.
    void keepInView(QWidget* chip) {
        m_kept = chip;
        if (widget() && widget()->layout())
            widget()->layout()->activate();
        showKept();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool handled = QScrollArea::eventFilter(watched, event);
        if (watched == widget() && event->type() == QEvent::Resize)
            showKept();
        return handled;
    }
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        showKept();
    }

private:
    void showKept() {
        if (m_kept)
            ensureWidgetVisible(m_kept, 0, 0);
    }

    QPointer<QWidget> m_kept;
};

// One chip of the strip; a press anywhere but on its close button selects it.
class DesktopTabChip : public QFrame {
public:
    DesktopTabChip(const DesktopPageTab& tab, const QString& closeText, std::function<void()> onSelect,
                   std::function<void()> onClose, QWidget* parent)
        : QFrame(parent), m_tabId(tab.id), m_onSelect(std::move(onSelect)) {
        setObjectName(QStringLiteral("desktopTab"));
        setProperty("tabId", tab.id);
        setProperty("route", tab.route);
        setMinimumWidth(kChipMinWidth);
        setMaximumWidth(kChipMaxWidth);
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 2, 2, 2);
        layout->setSpacing(6);

        m_icon = new QLabel(this);
        m_icon->setObjectName(QStringLiteral("desktopTabIcon"));
        layout->addWidget(m_icon);

        m_title = new ElidedTitle(tab.title, this);
        m_title->setObjectName(QStringLiteral("desktopTabTitle"));
        layout->addWidget(m_title, 1);

        auto* close = new QToolButton(this);
        m_close = close;
        close->setObjectName(QStringLiteral("desktopTabClose"));
        AppStyle::setIcon(*close, QStringLiteral("close"), AppColors::mutedText, 14);
        close->setToolTip(closeText);
        close->setAutoRaise(true);
        connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
            // The close takes this chip out of the strip: run it after the click.
            QTimer::singleShot(0, onClose);
        });
        layout->addWidget(close);
    }

    // Kept as a member too: the strip asks every chip for it at each navigation, and a property is
    // looked up by name.
    int tabId() const { return m_tabId; }

    // A chip follows its tab's title and whether it is the active one, in place: a navigation
    // changes one or two chips, not the whole strip.
    void follow(const DesktopPageTab& tab, bool active, const QString& closeText) {
        m_title->setFull(tab.title);
        // A tool tip set sends its widget an event even when it is the same text.
        if (m_close->toolTip() != closeText)
            m_close->setToolTip(closeText);
        if (m_active == active)
            return;
        m_active = active;
        // The strip's one style sheet draws the chip by this property.
        setProperty("active", active);
        repolish(*this);
        AppStyle::setIcon(*m_icon, tab.route == kHomeRoute ? QStringLiteral("home") : QStringLiteral("tab"),
                          active ? AppColors::blue : AppColors::mutedText, 16);
        QFont font = m_title->font();
        font.setWeight(active ? QFont::Bold : QFont::Medium);
        m_title->setFont(font);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            QTimer::singleShot(0, this, [select = m_onSelect] { select(); });
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    int m_tabId;
    std::function<void()> m_onSelect;
    QLabel* m_icon = nullptr;
    ElidedTitle* m_title = nullptr;
    QToolButton* m_close = nullptr;
    std::optional<bool> m_active;
};

QToolButton* stripButton(const QString& name, const QString& icon, const QColor& color, const QString& toolTip,
                         QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    AppStyle::setIcon(*button, icon, color, 20);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

NavigationViewWidget::NavigationViewWidget(ApiClient& client, SidebarController& sidebar, MainFrameOptions options,
                                           QWidget* parent)
    : ShellDecoration(parent),
      m_client(client),
      m_sidebar(sidebar),
      m_options(std::move(options)),
      m_runMenuAction(makeMenuActionRunner(m_options.menuActions)) {
    setObjectName(QStringLiteral("mainFrame"));
    if (!m_options.sidebar.translate) {
        m_options.sidebar.translate = m_options.translate;
    }
    if (!m_options.sidebar.language) {
        m_options.sidebar.language = m_options.language;
    }

    auto* page = new QWidget;
    m_pageLayout = flushColumn(page, 0);

    auto* titleBar = new QFrame(page);
    titleBar->setObjectName(QStringLiteral("frameTitleBar"));
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(8, 4, 8, 4);
    auto* menuButton = stripButton(QStringLiteral("sidebarMenuButton"), QStringLiteral("menu"), AppColors::white,
                                   text(QStringLiteral("frame.menu")), titleBar);
    connect(menuButton, &QToolButton::clicked, this, [this] { m_sidebar.open(); });
    titleLayout->addWidget(menuButton);
    m_titleLabel = plainLabel(QString(), titleBar, QStringLiteral("frameTitle"));
    titleLayout->addWidget(m_titleLabel, 1);
    if (m_options.pageSearchButton) {
        if (QWidget* search = m_options.pageSearchButton(titleBar)) {
            titleLayout->addWidget(search);
        }
    }
    m_actionsLayout = new QHBoxLayout;
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addLayout(m_actionsLayout);
    m_pageLayout->addWidget(titleBar);

    m_tabStrip = new QFrame(page);
    m_tabStrip->setObjectName(QStringLiteral("desktopTabStrip"));
    m_tabStrip->setFixedHeight(kStripHeight);
    auto* stripLayout = new QHBoxLayout(m_tabStrip);
    stripLayout->setContentsMargins(6, 3, 6, 3);
    auto* scroll = new ChipRow(m_tabStrip);
    m_chipRow = scroll;
    auto* chips = new QWidget(scroll);
    chips->setObjectName(QStringLiteral("desktopTabChips"));
    m_chipsLayout = flushRow(chips, 4);
    m_chipsLayout->addStretch(1);
    scroll->setWidget(chips);
    stripLayout->addWidget(scroll, 1);
    m_calculatorToggle = stripButton(QStringLiteral("calculatorToggle"), QStringLiteral("calculate"), AppColors::blue,
                                     text(QStringLiteral("frame.calculator")), m_tabStrip);
    m_calculatorToggle->setCheckable(true);
    connect(m_calculatorToggle, &QToolButton::clicked, this, [this] { toggleCalculator(); });
    stripLayout->addWidget(m_calculatorToggle);
    auto* newHome = stripButton(QStringLiteral("newHomeTabButton"), QStringLiteral("add"), AppColors::blue,
                                text(QStringLiteral("frame.new_home")), m_tabStrip);
    connect(newHome, &QToolButton::clicked, this, [this] { addHomeTab(); });
    stripLayout->addWidget(newHome);
    m_pageLayout->addWidget(m_tabStrip);

    m_sidebarView = new QirraSidebar(m_client, m_options.sidebar);
    connect(m_sidebarView, &QirraSidebar::itemSelected, this, &NavigationViewWidget::onItemSelected);
    m_wrapper = new SidebarWrapper(m_sidebarView, page, this);
    connect(m_wrapper, &SidebarWrapper::closeRequested, this, [this] { m_sidebar.toggle(); });
    m_wrapper->setOpen(m_sidebar.isOpen());
    connect(&m_sidebar, &SidebarController::changed, this, [this](bool open) { m_wrapper->setOpen(open); });

    auto* layout = flushColumn(this);
    layout->addWidget(m_wrapper);

    m_calculator = new CalculatorPanel(this);
    m_calculator->hide();

    if (m_options.language) {
        followLanguage(*this, *m_options.language, [this] { translateMenu(); });
        // The strip's buttons and the tabs' close buttons name themselves in the new language.
        connect(m_options.language, &Tr::languageChanged, this, [this, menuButton, newHome] {
            menuButton->setToolTip(text(QStringLiteral("frame.menu")));
            m_calculatorToggle->setToolTip(text(QStringLiteral("frame.calculator")));
            newHome->setToolTip(text(QStringLiteral("frame.new_home")));
            renderTabs();
        });
    }
    loadMenu();
}

NavigationViewWidget::~NavigationViewWidget() = default;

void NavigationViewWidget::setContent(QWidget* pages) {
    m_pageLayout->addWidget(pages, 1);
}

void NavigationViewWidget::showPage(const ShellPage& page) {
    if (!m_created) {
        m_created = true;
        m_location = page.path;
        m_title = page.title;
        renderTitleBar();
        addDesktopTab(m_location, m_title);
        return;
    }
    if (page.path == m_location && page.title == m_title) {
        return;
    }
    m_location = page.path;
    m_title = page.title;
    renderTitleBar();
    // After the page change has been painted, and only while the frame is still shown.
    QTimer::singleShot(0, this, [this] { syncDesktopRoute(); });
}

QCoro::Task<void> NavigationViewWidget::loadMenu() {
    const QPointer<NavigationViewWidget> self(this);
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = MenuServices::readMenu(m_client.userStorage());
    std::optional<QList<MenuCategory>> entries = co_await reading;
    if (!self || !entries) {
        co_return;
    }
    m_loadedMenu = std::move(entries);
    translateMenu();
}

void NavigationViewWidget::translateMenu() {
    if (!m_loadedMenu) {
        return;
    }
    const std::function<QString(const QString&)> translate = [this](const QString& key) { return text(key); };
    MenuCategory home;
    home.title = text(QStringLiteral("Bosh sahifa"));
    home.icon = QStringLiteral("home");
    home.route = kHomeRoute;
    home.onTap = NavigateAction{kHomeRoute};
    m_menu = {home};
    m_menu.append(translateMenuTitles(*m_loadedMenu, translate));
    // Tabs take the menu's new titles, or else their route's title in the new language, as they
    // were named when opened; the shown page's tab follows its title.
    bool renamed = false;
    for (DesktopPageTab& tab : m_tabs) {
        if (m_activeTabId && tab.id == *m_activeTabId) {
            continue;
        }
        const PageTitle routeTitle = pageTitle(tab.route);
        const QString next = tabTitle(routeTitle.translated ? text(routeTitle.text) : routeTitle.text, tab.route);
        if (next != tab.title) {
            tab = tab.copyWith(next);
            renamed = true;
        }
    }
    if (renamed) {
        renderTabs();
    }
    updateActiveTabTitle(m_title, m_location);
}

QString NavigationViewWidget::text(const QString& key) const {
    return m_options.translate ? m_options.translate(key) : key;
}

QString NavigationViewWidget::tabTitle(const QString& title, const QString& route) const {
    return desktopTabTitle(m_menu, title, route, text(QStringLiteral("app_name")));
}

void NavigationViewWidget::addDesktopTab(const QString& route, const QString& title) {
    const int id = m_nextTabId++;
    m_tabs.append({id, route, tabTitle(title, route)});
    m_activeTabId = id;
    renderTabs();
}

void NavigationViewWidget::addHomeTab() {
    addDesktopTab(kHomeRoute, tabTitle(text(QStringLiteral("home")), kHomeRoute));
    go(kHomeRoute);
}

void NavigationViewWidget::updateActiveTabTitle(const QString& title, const std::optional<QString>& location) {
    for (DesktopPageTab& tab : m_tabs) {
        if (!m_activeTabId || tab.id != *m_activeTabId) {
            continue;
        }
        const QString next = tabTitle(title, location.value_or(tab.route));
        if (next != tab.title) {
            tab = tab.copyWith(next);
            renderTabs();
        }
        return;
    }
}

void NavigationViewWidget::syncDesktopRoute() {
    for (const DesktopPageTab& tab : m_tabs) {
        if (m_activeTabId && tab.id == *m_activeTabId && tab.route == m_location) {
            updateActiveTabTitle(m_title);
            return;
        }
    }
    // A page pushed over the active tab's page (an editor over its list) stays in that tab
    // and gives it back when it closes, so saving a purchase returns to the purchases tab
    // instead of opening a second one.
    const toolkit::router::Router* router = routerOf(this);
    if (m_activeTabId && router && router->canPop()) {
        updateActiveTabTitle(m_title, m_location);
        return;
    }
    addDesktopTab(m_location, m_title);
}

void NavigationViewWidget::selectDesktopTab(int id) {
    if (m_activeTabId == id) {
        return;
    }
    for (const DesktopPageTab& tab : m_tabs) {
        if (tab.id == id) {
            m_activeTabId = id;
            renderTabs();
            go(tab.route);
            return;
        }
    }
}

void NavigationViewWidget::closeDesktopTab(int id) {
    const auto found =
        std::find_if(m_tabs.cbegin(), m_tabs.cend(), [id](const DesktopPageTab& tab) { return tab.id == id; });
    if (found == m_tabs.cend()) {
        return;
    }
    const qsizetype position = found - m_tabs.cbegin();
    const bool wasActive = m_activeTabId == id;
    m_tabs.removeAt(position);
    renderTabs();
    if (!wasActive) {
        return;
    }
    if (m_tabs.isEmpty()) {
        m_activeTabId.reset();
        addHomeTab();
        return;
    }
    const DesktopPageTab next = m_tabs.at(std::clamp<qsizetype>(position, 0, m_tabs.size() - 1));
    m_activeTabId.reset();
    selectDesktopTab(next.id);
}

void NavigationViewWidget::onItemSelected(int code) {
    const int topLevel = code >= 100 ? code / 100 : code;
    if (topLevel >= m_menu.size()) {
        qInfo().noquote() << "Invalid main menu index: " + QString::number(topLevel);
        return;
    }
    const MenuCategory& parent = m_menu.at(topLevel);
    const bool sub = code >= 100 && code % 100 < parent.subMenu.size();
    const MenuCategory& entry = sub ? parent.subMenu.at(code % 100) : parent;
    if (entry.hasOnTap()) {
        qInfo().noquote() << (sub ? QStringLiteral("Navigating via subMenu.onTap: ")
                                  : QStringLiteral("Navigating via menu.onTap: ")) +
                                 entry.title;
        m_runMenuAction(this, entry);
    } else {
        navigateToRoute(code);
    }
    m_selectedCode = code;
    m_sidebarView->setSelectedCode(code);
    m_sidebar.close();
}

void NavigationViewWidget::navigateToRoute(int code) {
    // The few entries known by their code alone; any other leads home.
    static const QHash<int, QString> routes{
        {100, QStringLiteral("/c")},
        {101, QStringLiteral("/customer-groups")},
        {200, QStringLiteral("/fetchTradesPage")},
        {300, QStringLiteral("/fetchPurchasesPage")},
    };
    const QString route = routes.value(code, kHomeRoute);
    qInfo().noquote() << QStringLiteral("Navigating to route by index %1: %2").arg(code).arg(route);
    go(route);
}

void NavigationViewWidget::go(const QString& location) {
    if (m_options.menuActions.go) {
        m_options.menuActions.go(location);
    } else if (toolkit::router::Router* router = routerOf(this)) {
        router->go(location);
    }
}

void NavigationViewWidget::renderTabs() {
    // The chips there are, by their tab and in their order; the row's last item is its stretch.
    QHash<int, DesktopTabChip*> chips;
    QList<QWidget*> order;
    for (int i = 0; i < m_chipsLayout->count(); ++i) {
        if (auto* chip = dynamic_cast<DesktopTabChip*>(m_chipsLayout->itemAt(i)->widget())) {
            chips.insert(chip->tabId(), chip);
            order.append(chip);
        }
    }
    int at = 0;
    QWidget* active = nullptr;
    for (const DesktopPageTab& tab : m_tabs) {
        const int id = tab.id;
        DesktopTabChip* chip = chips.take(id);
        if (!chip) {
            const QPointer<NavigationViewWidget> self(this);
            chip = new DesktopTabChip(
                tab, text(QStringLiteral("frame.close_tab")),
                [self, id] {
                    if (self) {
                        self->selectDesktopTab(id);
                    }
                },
                [self, id] {
                    if (self) {
                        self->closeDesktopTab(id);
                    }
                },
                m_chipsLayout->parentWidget());
        }
        chip->follow(tab, m_activeTabId == id, text(QStringLiteral("frame.close_tab")));
        // Each chip is looked for once where it stood: a search of the layout for every chip grew
        // with the square of the tabs.
        if (order.value(at) != chip) {
            order.removeOne(chip);
            order.insert(at, chip);
            m_chipsLayout->removeWidget(chip);
            m_chipsLayout->insertWidget(at, chip);
        }
        ++at;
        // Shown now rather than when the layout gets round to it, so the row is laid out
        // with it at once and the active chip can be scrolled to.
        chip->show();
        if (m_activeTabId == id)
            active = chip;
    }
    // The chips of closed tabs.
    for (DesktopTabChip* gone : std::as_const(chips)) {
        m_chipsLayout->removeWidget(gone);
        delete gone;
    }
    static_cast<ChipRow*>(m_chipRow)->keepInView(active);
}

void NavigationViewWidget::renderTitleBar() {
    m_titleLabel->setText(m_title);
    while (m_actionsLayout->count() > 0) {
        QLayoutItem* item = m_actionsLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!m_options.titleBarActions) {
        return;
    }
    for (QWidget* action : m_options.titleBarActions(m_titleLabel->parentWidget(), m_location)) {
        m_actionsLayout->addWidget(action);
    }
}

void NavigationViewWidget::resizeEvent(QResizeEvent* event) {
    ShellDecoration::resizeEvent(event);
    placeCalculator();
}

void NavigationViewWidget::toggleCalculator() {
    if (m_calculator->isVisible()) {
        m_calculator->hide();
        m_calculatorToggle->setChecked(false);
        return;
    }
    placeCalculator();
    m_calculator->show();
    m_calculator->raise();
    m_calculatorToggle->setChecked(true);
    QTimer::singleShot(0, m_calculator, [panel = m_calculator] { panel->field()->setFocus(); });
}

void NavigationViewWidget::placeCalculator() {
    const QPoint stripTop = m_tabStrip->mapTo(this, QPoint(0, 0));
    m_calculator->adjustSize();
    m_calculator->setGeometry(width() - kCalculatorRightGap - CalculatorPanel::kWidth, stripTop.y() + kStripHeight,
                              CalculatorPanel::kWidth, m_calculator->sizeHint().height());
}

}  // namespace kavsar
