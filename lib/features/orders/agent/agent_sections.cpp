#include "features/orders/agent/agent_sections.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/orders/detail/order_detail_text.h"
#include "features/orders/detail/tile_grid.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"
#include "shell/management/view/management_page.h"
#include "shell/management/view/menu_category_card.h"
#include "shell/menus/service/menu_service.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAgentSections, "kavsar.orders.agent_menu")

namespace kavsar::orders {

namespace {

QString agentKey(const char* name) {
    return QStringLiteral("agent_dashboard.") + QString::fromLatin1(name);
}

// A figure under its caption; the caption follows the language.
QFrame* figureCard(QWidget* parent, const Tr& tr, const char* caption, QLabel* value) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("agentFigureCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    auto* label = new QLabel(card);
    label->setObjectName(QStringLiteral("agentFigureCaption"));
    bindText(*label, tr, agentKey(caption));
    column->addWidget(label);
    column->addWidget(value);
    return card;
}

}  // namespace

DashboardGridMenu::DashboardGridMenu(ApiClient& client, const Tr& tr, MenuActionRunner runAction, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_runAction(runAction ? std::move(runAction) : makeMenuActionRunner({})),
      m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("dashboardGridMenu"));
    m_column->setContentsMargins(0, 0, 0, 0);
    render();
    connect(&tr, &Tr::languageChanged, this, [this] {
        if (m_loaded)
            render();
    });
    load();
}

QCoro::Task<void> DashboardGridMenu::load() {
    QPointer<DashboardGridMenu> self(this);
    QList<MenuCategory> menu;
    try {
        QCoro::Task<QList<MenuCategory>> reading = MenuServices::getMenuCategories(m_client);
        menu = co_await reading;
    } catch (const std::exception& failure) {
        qCWarning(lcAgentSections) << "menu not read:" << failure.what();
        co_return;
    }
    if (!self)
        co_return;
    m_menu = std::move(menu);
    m_loaded = true;
    render();
    Q_EMIT loaded();
}

void DashboardGridMenu::render() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_loaded) {
        m_column->addWidget(progressRing(this, QStringLiteral("dashboardGridMenuLoading")), 0, Qt::AlignHCenter);
        return;
    }
    const Tr& tr = m_tr;
    auto* card = new MenuCategoryCard(translateMenuTitles(m_menu, [&tr](const QString& key) { return tr.text(key); }),
                                      ManagementPage::rowColors(), m_runAction, this);
    card->setProgress(1.0);
    m_column->addWidget(card);
}

AsosiySection::AsosiySection(ApiClient& client, const Tr& tr, const AgentFigures& figures, const QString& username,
                             MenuActionRunner runAction, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("asosiySection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* greeting = new QLabel(this);
    greeting->setObjectName(QStringLiteral("agentGreeting"));
    greeting->setTextFormat(Qt::PlainText);
    followLanguage(*greeting, tr, [greeting, &tr, username] {
        greeting->setText(tr.text(agentKey("greeting")).replace(QStringLiteral("{name}"), username));
    });
    column->addWidget(greeting);
    column->addWidget(new seller_dashboard::PersistentCheckInToggle(client, tr, {}, this));

    auto* sales = new QLabel(this);
    sales->setObjectName(QStringLiteral("agentTradeCount"));
    followLanguage(*sales, tr, [sales, &tr, count = figures.tradeCount] {
        sales->setText(tr.text(agentKey("sales_count")).replace(QStringLiteral("{count}"), QString::number(count)));
    });
    auto* figuresRow = new QGridLayout;
    figuresRow->setSpacing(TileGrid::kSpacing);
    figuresRow->addWidget(figureCard(this, tr, "today_sales", sales), 0, 0);
    figuresRow->addWidget(
        figureCard(this, tr, "total_sum",
                   plainLabel(groupedSumText(figures.totalSum), this, QStringLiteral("agentTotalSum"))),
        0, 1);
    figuresRow->addWidget(
        figureCard(this, tr, "avg_check",
                   plainLabel(groupedSumText(figures.avgCheck), this, QStringLiteral("agentAvgCheck"))),
        0, 2);
    column->addLayout(figuresRow);

    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("agentSectionHeading"));
    bindText(*heading, tr, agentKey("orders_by_status"));
    column->addWidget(heading);
    if (figures.waitingStatusCounts.isEmpty()) {
        auto* none = new QLabel(this);
        none->setObjectName(QStringLiteral("agentNoOrders"));
        bindText(*none, tr, agentKey("no_orders"));
        column->addWidget(none);
    } else {
        auto* grid = new TileGrid([](int width) { return width >= 900 ? 4 : width >= 600 ? 3 : 2; }, this);
        grid->setObjectName(QStringLiteral("agentStatusCounts"));
        for (const auto& [name, count] : figures.waitingStatusCounts) {
            auto* tile = new QFrame;
            tile->setObjectName(QStringLiteral("agentStatusTile"));
            auto* tileColumn = new QVBoxLayout(tile);
            tileColumn->setContentsMargins(12, 10, 12, 10);
            tileColumn->addWidget(plainLabel(QString::number(count), tile, QStringLiteral("agentStatusCount")));
            tileColumn->addWidget(plainLabel(name, tile, QStringLiteral("agentStatusName"), LabelWrap::Words));
            grid->addTile(tile);
        }
        column->addWidget(grid);
    }

    auto* workZone = new QLabel(this);
    workZone->setObjectName(QStringLiteral("agentSectionHeading"));
    bindText(*workZone, tr, agentKey("work_zone"));
    column->addWidget(workZone);
    column->addWidget(new DashboardGridMenu(client, tr, std::move(runAction), this));
    column->addStretch(1);
}

OylikSection::OylikSection(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_value(new QLabel(this)) {
    setObjectName(QStringLiteral("oylikSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("agentSectionHeading"));
    bindText(*title, tr, agentKey("salary_title"));
    column->addWidget(title);
    m_value->setObjectName(QStringLiteral("agentSalary"));
    m_value->setTextFormat(Qt::PlainText);
    column->addWidget(figureCard(this, tr, "salary_monthly", m_value));
    column->addStretch(1);
    followLanguage(*this, m_tr, [this] { showSalary(); });
    loadSalary();
}

void OylikSection::showSalary() {
    m_value->setText(m_salary > 0 ? groupedSumText(double(m_salary)) : m_tr.text(agentKey("salary_none")));
}

QCoro::Task<void> OylikSection::loadSalary() {
    QPointer<OylikSection> self(this);
    QCoro::Task<std::optional<UserModel>> reading = m_client.userStorage().getCurrentUser();
    const std::optional<UserModel> user = co_await reading;
    if (!self || !user)
        co_return;
    m_salary = user->salary;
    showSalary();
}

}  // namespace kavsar::orders
