#include "shell/home/home_screen.h"

#include "core/api_client/api_client.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"
#include "shell/home/ai_chat_button.h"
#include "shell/home/filter_bar.h"
#include "shell/home/summary_card.h"
#include "shell/menus/card_visibility/home_menu_visibility.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/menus/home_grid/menu_subcategory_page.h"
#include "shell/menus/service/menu_service.h"
#include "shell/router/placeholder_page.h"

#include <QCoroSignal>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>

Q_LOGGING_CATEGORY(lcHomeScreen, "kavsar.home.screen")

namespace kavsar {

namespace {

constexpr int kEntranceMs = 900;
constexpr int kLeftColumnWidth = 380;
constexpr int kGap = 12;
constexpr int kColumnGap = 16;
constexpr int kPagePadding = 16;
constexpr int kAiButtonMargin = 24;

const char* const kAiChatMissing =
    "ApiClient topilmadi. AIChatConfig.init(...) yoki apiClient param berishingiz kerak.";

// Takes every item out of a layout without deleting the widgets.
void emptyLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) {
            emptyLayout(inner);
            delete inner;
        } else {
            delete item;
        }
    }
}

}  // namespace

HomeScreen::HomeScreen(HomeScreenContext context, QWidget* parent)
    : QWidget(parent),
      m_context(std::move(context)),
      m_service(m_context.client),
      m_visibility(m_context.visibility ? *m_context.visibility : HomeMenuVisibilityController::instance()) {
    setObjectName(QStringLiteral("homeScreen"));
    m_periodStart = m_context.now();
    m_periodEnd = m_periodStart;

    m_gridOpener = m_context.opener;
    m_gridOpener.openSubMenu = [this](QWidget*, const MenuCategory& group) { openSubMenu(group); };

    auto* layout = flushColumn(this, 0);
    m_tabs = new QStackedWidget(this);
    m_pageStack = new MenuPageStack(buildDashboard(), m_tabs);
    m_tabs->addWidget(m_pageStack);
    m_tabs->addWidget(new QWidget(m_tabs));
    m_tabs->addWidget(new QWidget(m_tabs));
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("bottomNavigation"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 4, 0, 4);
    const QList<std::pair<QString, QString>> items{{QStringLiteral("home_label"), QStringLiteral("home")},
                                                   {QStringLiteral("holat"), QStringLiteral("bar_chart")},
                                                   {QStringLiteral("profile_label"), QStringLiteral("person")}};
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* button = new QToolButton(bottom);
        button->setObjectName(QStringLiteral("tab_") + items[i].first);
        button->setText(m_context.tr.text(items[i].first));
        button->setIcon(AppStyle::icon(items[i].second, AppColors::blue, 22));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, i] { setTabIndex(static_cast<int>(i)); });
        bottomRow->addWidget(button, 1);
        m_tabButtons.append(button);
    }
    m_tabButtons.first()->setChecked(true);
    layout->addWidget(bottom);
    connect(&m_context.tr, &Tr::languageChanged, this, [this, keys = items] {
        for (qsizetype i = 0; i < keys.size() && i < m_tabButtons.size(); ++i)
            m_tabButtons[i]->setText(m_context.tr.text(keys[i].first));
    });

    m_aiButton = new AIChatButton(m_context.tr, this);
    connect(m_aiButton, &QToolButton::clicked, this, [this] {
        if (!aiChatClient()) {
            AppNotice::show(this, QString::fromUtf8(kAiChatMissing), std::chrono::seconds(4));
            return;
        }
        if (m_context.opener.navigate)
            m_context.opener.navigate(QStringLiteral("/aichat"));
    });
    m_aiButton->raise();

    // Opening the page: the entrance, the rate and the first balance in parallel, then the
    // bootstrap.
    m_entrance = new QVariantAnimation(this);
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setDuration(kEntranceMs);
    m_entrance->setEasingCurve(QEasingCurve::OutBack);
    connect(m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_grid->setAnimationValue(value.toDouble());
        m_summary->setEntrance(value.toDouble());
    });
    m_grid->setAnimationValue(0.0);
    m_summary->setEntrance(0.0);
    m_entrance->start();

    lookUpRate();
    m_balanceRequest = BalanceRequest::start(m_service.fetchBalance(std::nullopt));
    connect(&m_visibility, &HomeMenuVisibilityController::changed, this, &HomeScreen::refreshVisibleMenu);
    connect(&m_context.tr, &Tr::languageChanged, this, [this] {
        translateMenu();
        if (m_bootstrapped)
            refreshVisibleMenu();
    });
    renderFilter();
    bootstrap();
}

HomeScreen::~HomeScreen() = default;

QWidget* HomeScreen::buildDashboard() {
    m_dashboard = new QStackedWidget;
    m_dashboard->setObjectName(QStringLiteral("dashboard"));
    auto* progress = new QProgressBar(m_dashboard);
    progress->setObjectName(QStringLiteral("dashboardProgress"));
    progress->setRange(0, 0);
    progress->setMaximumWidth(160);
    auto* progressHolder = new QWidget(m_dashboard);
    auto* progressLayout = new QVBoxLayout(progressHolder);
    progressLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_dashboard->addWidget(progressHolder);

    m_scroll = framelessScroll(m_dashboard, QStringLiteral("dashboardScroll"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("dashboardBody"));
    auto* column = new QVBoxLayout(body);
    // Room under the last cards for the floating assistant button, so scrolled to the end
    // they come out from under it.
    column->setContentsMargins(kPagePadding, kPagePadding, kPagePadding,
                               kPagePadding + AIChatButton::kDiameter + kAiButtonMargin);
    column->setSpacing(kGap);
    if (m_context.parts.checkInToggle)
        column->addWidget(m_context.parts.checkInToggle(body));
    m_filterBar = new FilterBar(m_context.tr, body);
    connect(m_filterBar, &FilterBar::periodClicked, this, [this] { m_filterBar->openPeriodPicker(m_context.now()); });
    connect(m_filterBar, &FilterBar::periodChosen, this, &HomeScreen::choosePeriod);
    connect(m_filterBar, &FilterBar::branchChosen, this, &HomeScreen::chooseBranch);
    column->addWidget(m_filterBar);

    m_contentArea = new QWidget(body);
    m_contentArea->setObjectName(QStringLiteral("homeContent"));
    new QVBoxLayout(m_contentArea);
    m_balance = new LabeledBalanceWidget(CashDeskContext{m_context.client, m_context.tr, m_context.formats},
                                         &HomeDataService::aggregateBalance, m_contentArea);
    m_summary = new SummaryCard(m_context.tr, m_context.formats, m_contentArea);
    m_grid = new ResponsiveMenuGrid(m_context.tr, m_gridOpener, m_contentArea);
    if (m_context.parts.socialSalesCard)
        m_socialCard = m_context.parts.socialSalesCard(m_contentArea);
    if (m_context.parts.referralCard)
        m_referralCard = m_context.parts.referralCard(m_contentArea);
    column->addWidget(m_contentArea);
    column->addStretch(1);
    m_scroll->setWidget(body);
    m_dashboard->addWidget(m_scroll);
    arrangeContent(false);
    m_dashboard->setCurrentIndex(0);
    return m_dashboard;
}

void HomeScreen::arrangeContent(bool twoColumns) {
    // The course strip has a form of its own for each layout, and reads its courses anew when
    // made: it is made again only for the other layout.
    const bool coursesFitLayout = m_courseCards && twoColumns == m_twoColumns;
    m_twoColumns = twoColumns;
    QLayout* old = m_contentArea->layout();
    emptyLayout(old);
    delete old;
    if (m_context.parts.courseCards && !coursesFitLayout) {
        delete m_courseCards;
        m_courseCards = m_context.parts.courseCards(m_contentArea, twoColumns);
    }
    QWidget* social = m_socialCard;
    QWidget* referral = m_referralCard;
    if (twoColumns) {
        auto* row = flushRow(m_contentArea);
        row->setSpacing(kColumnGap);
        auto* left = new QVBoxLayout;
        left->setSpacing(kGap);
        for (QWidget* item :
             {static_cast<QWidget*>(m_balance), static_cast<QWidget*>(m_summary), m_courseCards, social, referral}) {
            if (item) {
                item->setFixedWidth(kLeftColumnWidth);
                left->addWidget(item);
            }
        }
        left->addStretch(1);
        row->addLayout(left);
        auto* right = new QVBoxLayout;
        right->addWidget(m_grid);
        if (m_menuUnread)
            right->addWidget(m_menuFailure);
        right->addStretch(1);
        row->addLayout(right, 1);
        return;
    }
    auto* column = flushColumn(m_contentArea, 0);
    QWidget* menuFailure = m_menuUnread ? m_menuFailure : nullptr;
    const QList<QWidget*> items{m_balance, m_summary, m_courseCards, m_grid, menuFailure, social, referral};
    QWidget* previous = nullptr;
    for (QWidget* item : items) {
        if (!item)
            continue;
        item->setMinimumWidth(0);
        item->setMaximumWidth(QWIDGETSIZE_MAX);
        // 12 between the first four items and between the grid and the social card; the two
        // promotion cards touch.
        if (previous && !(previous == social && item == referral))
            column->addSpacing(kGap);
        column->addWidget(item);
        previous = item;
    }
}

void HomeScreen::updateLayoutForWidth() {
    const qreal available = m_scroll->viewport()->width() - 2 * kPagePadding;
    const bool twoColumns = available >= kTwoColumnWidth;
    if (twoColumns != m_twoColumns)
        arrangeContent(twoColumns);
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayoutForWidth();
    placeAiButton();
}

void HomeScreen::placeAiButton() {
    const int bottomBar = m_tabButtons.isEmpty() ? 0 : m_tabButtons.first()->parentWidget()->height();
    m_aiButton->move(width() - m_aiButton->width() - kAiButtonMargin,
                     height() - bottomBar - m_aiButton->height() - kAiButtonMargin);
    m_aiButton->raise();
}

void HomeScreen::setTabIndex(int index) {
    if (index < 0 || index > 2)
        return;
    m_tabIndex = index;
    for (qsizetype i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setChecked(i == index);
    showBody(index);
}

void HomeScreen::showBody(int index) {
    // The other tabs' pages are made the first time they are chosen, and then kept.
    QWidget* current = m_tabs->widget(index);
    if (index > 0 && current->layout() == nullptr) {
        const HomeScreenParts::Factory& factory =
            index == 1 ? m_context.parts.usageHealthPage : m_context.parts.profilePage;
        auto* holder = flushColumn(current);
        if (factory) {
            holder->addWidget(factory(current));
        } else {
            // A page whose feature is not built yet still says what it is.
            const QString name =
                index == 1 ? QStringLiteral("BusinessUsageHealthPage") : QStringLiteral("ProfilScreen");
            holder->addWidget(new PlaceholderPage(name, m_tabButtons[index]->text(), current));
        }
    }
    m_tabs->setCurrentIndex(index);
    m_aiButton->raise();
}

QList<MenuCategory> HomeScreen::visibleMenu() const {
    QList<MenuCategory> visible;
    for (const MenuCategory& entry : m_menu) {
        if (m_visibility.isVisible(entry))
            visible.append(entry);
    }
    return visible;
}

void HomeScreen::translateMenu() {
    const Tr& tr = m_context.tr;
    m_menu = translateMenuTitles(m_loadedMenu, [&tr](const QString& key) { return tr.text(key); });
}

void HomeScreen::refreshVisibleMenu() {
    m_grid->setMenu(visibleMenu());
    m_grid->setAnimationValue(m_entrance->state() == QAbstractAnimation::Running ? m_entrance->currentValue().toDouble()
                                                                                 : 1.0);
}

void HomeScreen::renderFilter() {
    m_filterBar->setInputs(m_periodStart, m_periodEnd, m_branchOptions, m_selectedBranch);
    m_balance->setInputs(m_balanceRequest, m_selectedBranch, m_branchOptions);
}

void HomeScreen::openSubMenu(const MenuCategory& group) {
    auto* page = new MenuSubcategoryPage(m_context.tr, group, m_gridOpener, m_pageStack);
    m_pageStack->push(page);
}

void HomeScreen::choosePeriod(QDateTime start, QDateTime end) {
    m_periodStart = std::move(start);
    m_periodEnd = std::move(end);
    renderFilter();
    reloadKpis();
}

void HomeScreen::chooseBranch(const QString& branchId) {
    m_selectedBranch = branchId;
    m_balanceRequest = BalanceRequest::start(m_service.fetchBalance(branchId));
    renderFilter();
    reloadKpis();
}

QCoro::Task<void> HomeScreen::lookUpRate() {
    QPointer<HomeScreen> self(this);
    const std::optional<double> rate = co_await m_service.fetchCurrencyRate(m_context.preferences);
    if (!self)
        co_return;
    if (!rate)
        qCInfo(lcHomeScreen) << "No dollar rate";
    m_rateDone = true;
    m_dashboard->setCurrentWidget(m_scroll);
    updateLayoutForWidth();
    Q_EMIT rateSettled();
}

QCoro::Task<void> HomeScreen::bootstrap() {
    QPointer<HomeScreen> self(this);
    const QString userId = co_await m_context.client.userStorage().fetchUserId();
    if (!self)
        co_return;
    co_await m_visibility.initialize(userId);
    if (!self)
        co_return;
    m_service.ensureAIChatReady();
    QList<BranchOption> branches = co_await m_service.fetchBranches(m_context.userRepository);
    if (!self)
        co_return;
    m_branchOptions = std::move(branches);
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = MenuServices::readMenu(m_context.client.userStorage());
    std::optional<QList<MenuCategory>> menu = co_await reading;
    if (!self)
        co_return;
    takeMenu(std::move(menu));
    if (!m_rateDone) {
        auto settled = qCoro(this, &HomeScreen::rateSettled);
        co_await settled;
        if (!self)
            co_return;
    }
    co_await reloadKpis();
    if (!self)
        co_return;
    renderFilter();
    refreshVisibleMenu();
    m_bootstrapped = true;
    Q_EMIT bootstrapped();
}

void HomeScreen::takeMenu(std::optional<QList<MenuCategory>> menu) {
    const bool unread = !menu;
    m_loadedMenu = std::move(menu).value_or(QList<MenuCategory>());
    translateMenu();
    if (unread == m_menuUnread)
        return;
    // The grid is empty then, so the page says why and offers to read the menu again.
    m_menuUnread = unread;
    if (!m_menuFailure)
        m_menuFailure = makeMenuFailure();
    m_menuFailure->setVisible(unread);
    arrangeContent(m_twoColumns);
}

// Made at the first failure only: most homes never need it.
ErrorAndRetry* HomeScreen::makeMenuFailure() {
    const auto menuFailureText = [&tr = m_context.tr] {
        return tr.text(QStringLiteral("Menyuni o‘qib bo‘lmadi, qaytadan urinib ko‘ring"));
    };
    const auto retryText = [&tr = m_context.tr] { return tr.text(QStringLiteral("load_failure.retry")); };
    auto* failure = new ErrorAndRetry(
        menuFailureText(), [this] { readMenuAgain(); }, m_contentArea, retryText());
    failure->setObjectName(QStringLiteral("homeMenuFailure"));
    followLanguage(*failure, m_context.tr,
                   [failure, menuFailureText, retryText] { failure->setTexts(menuFailureText(), retryText()); });
    return failure;
}

QCoro::Task<void> HomeScreen::readMenuAgain() {
    QPointer<HomeScreen> self(this);
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = MenuServices::readMenu(m_context.client.userStorage());
    std::optional<QList<MenuCategory>> menu = co_await reading;
    if (!self)
        co_return;
    takeMenu(std::move(menu));
    if (m_bootstrapped)
        refreshVisibleMenu();
}

QCoro::Task<void> HomeScreen::reloadKpis() {
    QPointer<HomeScreen> self(this);
    const quint64 generation = ++m_kpiGeneration;
    std::optional<QString> branch = m_selectedBranch;
    QDateTime start = m_periodStart;
    QDateTime end = m_periodEnd;
    const Totals totals = co_await m_service.fetchBusinessReport(std::move(branch), std::move(start), std::move(end));
    if (!self || generation != m_kpiGeneration)
        co_return;
    m_totals = totals;
    m_summary->setTotals(m_totals);
    Q_EMIT kpisReloaded();
}

}  // namespace kavsar
