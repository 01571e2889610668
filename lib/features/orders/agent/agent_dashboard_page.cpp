#include "features/orders/agent/agent_dashboard_page.h"

#include "core/translation/tr.h"
#include "features/orders/agent/asosiy_section.h"
#include "features/orders/agent/oylik_section.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/stacked_layer.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::orders {

namespace {

const QColor kTabItem = QColor::fromRgba(0xFFFFFFFF);
const QColor kTabItemIdle = QColor::fromRgba(0xB3FFFFFF);

}  // namespace

AgentDashboardPage::AgentDashboardPage(QString username, ApiClient& client, const Tr& tr, MenuActionRunner runAction,
                                       AgentHomePages pages, QWidget* parent)
    : QWidget(parent),
      m_username(std::move(username)),
      m_client(client),
      m_tr(tr),
      m_runAction(std::move(runAction)),
      m_pages(std::move(pages)),
      m_layers(new QStackedWidget(this)),
      m_home(new QWidget(m_layers)),
      m_body(new QStackedWidget(m_home)) {
    setObjectName(QStringLiteral("agentDashboardPage"));
    auto* outer = flushColumn(this);
    outer->addWidget(m_layers);
    m_layers->addWidget(m_home);
    auto* column = flushColumn(m_home, 0);
    m_body->addWidget(progressRing(m_body, QStringLiteral("agentDashboardLoading")));
    column->addWidget(m_body, 1);

    auto* bar = sheetDrawnWidget(m_home, QStringLiteral("agentTabBar"));
    auto* row = insetRow(bar, 12, 4);
    m_tabs[0] = tabButton(0, QStringLiteral("home"), QStringLiteral("agent_dashboard.tab_main"));
    m_tabs[1] = tabButton(1, QStringLiteral("payments"), QStringLiteral("agent_dashboard.tab_salary"));
    for (QAbstractButton* tab : m_tabs) {
        tab->setParent(bar);
        row->addWidget(tab, 1);
    }
    column->addWidget(bar);
    selectTab(0);
    loadFigures();
}

QAbstractButton* AgentDashboardPage::tabButton(int tab, const QString& icon, const QString& key) {
    auto* button = new QToolButton;
    button->setObjectName(tab == 0 ? QStringLiteral("agentTabMain") : QStringLiteral("agentTabSalary"));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setMinimumHeight(56);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setProperty("iconName", icon);
    bindText(*button, m_tr, key);
    connect(button, &QToolButton::clicked, this, [this, tab] { selectTab(tab); });
    return button;
}

void AgentDashboardPage::selectTab(int tab) {
    m_selectedTab = tab == 1 ? 1 : 0;
    for (int at = 0; at < 2; ++at) {
        QAbstractButton* button = m_tabs[at];
        button->setChecked(at == m_selectedTab);
        // Not AppStyle::setIcon: it clears the text under the icon.
        button->setIcon(
            AppStyle::icon(button->property("iconName").toString(), at == m_selectedTab ? kTabItem : kTabItemIdle, 24));
    }
    showBody();
}

void AgentDashboardPage::showBody() {
    if (m_loading)
        return;
    if (m_selectedTab == 1) {
        // A fresh section each time the tab is chosen, so its figures are read again.
        delete m_salary;
        QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("agentSalaryScroll"));
        auto* section = new OylikSection(m_client, m_tr, m_pages.taskBoard, scroll);
        scroll->setWidget(section);
        connect(section, &OylikSection::rulesRequested, this, &AgentDashboardPage::showRules);
        m_salary = scroll;
        m_body->addWidget(scroll);
        m_body->setCurrentWidget(scroll);
        return;
    }
    if (!m_main) {
        // The work zone's menu makes the panel taller than the window.
        QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("agentMainScroll"));
        if (m_figuresFailure) {
            const QPointer<AgentDashboardPage> self(this);
            scroll->setWidget(new AsosiySection(
                m_username, m_client, m_tr, m_figuresFailure,
                [self] {
                    if (self)
                        self->retryFigures();
                },
                m_runAction, scroll));
        } else {
            scroll->setWidget(new AsosiySection(m_username, m_client, m_tr, m_figures, m_runAction, scroll));
        }
        m_main = scroll;
        m_body->addWidget(m_main);
    }
    m_body->setCurrentWidget(m_main);
}

void AgentDashboardPage::showRules(const QString& roleId) {
    if (!m_pages.rules)
        return;
    std::unique_ptr<QWidget> page = m_pages.rules(roleId);
    if (!page)
        return;
    closeRules();
    auto* layer = new QWidget(m_layers);
    layer->setObjectName(QStringLiteral("agentRulesLayer"));
    auto* column = flushColumn(layer, 0);
    page->setParent(layer);
    // The way back stands beside the rules' own title; a page without one gets a row for it.
    const QPointer<AgentDashboardPage> self(this);
    if (QToolButton* back = addWayBackToTitle(*page, m_tr, [self] {
            if (self)
                self->closeRules();
        })) {
        back->setObjectName(QStringLiteral("agentRulesBack"));
    } else {
        auto* row = new QPushButton(layer);
        row->setObjectName(QStringLiteral("agentRulesBack"));
        AppStyle::setIcon(*row, QStringLiteral("arrow_back"), AppColors::text, 20);
        bindText(*row, m_tr, QStringLiteral("Orqaga"));
        connect(row, &QPushButton::clicked, this, &AgentDashboardPage::closeRules);
        column->addWidget(row, 0, Qt::AlignLeft);
    }
    column->addWidget(page.release(), 1);
    m_rules = layer;
    showLayer(*m_layers, *layer);
}

void AgentDashboardPage::closeRules() {
    closeLayer(*m_layers, m_rules, *m_home);
}

QCoro::Task<void> AgentDashboardPage::loadFigures() {
    QPointer<AgentDashboardPage> self(this);
    QCoro::Task<AgentFigures> reading = fetchAgentFigures(m_client);
    AgentFigures figures;
    std::exception_ptr failure;
    try {
        figures = co_await reading;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_figures = figures;
    m_figuresFailure = failure;
    m_loading = false;
    showBody();
    Q_EMIT figuresLoaded();
}

void AgentDashboardPage::retryFigures() {
    if (m_loading)
        return;
    m_loading = true;
    // The retry button sits inside the main tab; the tab goes once its click is over.
    if (m_main)
        m_main->deleteLater();
    m_main = nullptr;
    m_body->setCurrentIndex(0);
    loadFigures();
}

}  // namespace kavsar::orders
