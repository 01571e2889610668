#pragma once

#include "core/page_fwd.h"
#include "features/orders/agent/agent_figures.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/frame/menu_action_runner.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;

namespace kavsar::orders {

// The pages of other areas the home shows; an unset maker, or one giving null, leaves its
// place out (the rules then show nothing over the home).
struct AgentHomePages {
    // The standards and rules of a role, shown over the home with a way back.
    std::function<std::unique_ptr<QWidget>(const QString& roleId)> rules;
    // The user's task board, at the end of the salary tab.
    std::function<std::unique_ptr<QWidget>()> taskBoard;
};

// The sales agent's start page: today's figures and the work zone's menu on the main tab, the
// agent's salary on the second. The figures are read once, when the page is made (and again by
// the retry of a read that failed, which shows in their place instead of zeros); the salary
// tab is made anew, and so reads its figures again, each time it is chosen. It opens no
// notification connection of its own. `runAction` carries out a menu entry as the main frame
// does (unset: the router the page is shown in).
class AgentDashboardPage : public QWidget {
    Q_OBJECT

public:
    AgentDashboardPage(QString username, ApiClient& client, const Tr& tr, MenuActionRunner runAction = {},
                       AgentHomePages pages = {}, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    int selectedTab() const { return m_selectedTab; }
    const AgentFigures& figures() const { return m_figures; }
    void selectTab(int tab);
    // The rules page shown over the home, or null.
    QWidget* rulesPage() const { return m_rules; }

Q_SIGNALS:
    void figuresLoaded();

private:
    QCoro::Task<void> loadFigures();
    // The figures read again after a failure, the main tab made anew with them.
    void retryFigures();
    void showBody();
    void showRules(const QString& roleId);
    void closeRules();
    QAbstractButton* tabButton(int tab, const QString& icon, const QString& key);

    QString m_username;
    ApiClient& m_client;
    const Tr& m_tr;
    MenuActionRunner m_runAction;
    AgentHomePages m_pages;
    QStackedWidget* m_layers;
    QWidget* m_home;
    QPointer<QWidget> m_rules;
    bool m_loading = true;
    int m_selectedTab = 0;
    AgentFigures m_figures;
    // Why the figures could not be read; none once they were.
    std::exception_ptr m_figuresFailure;
    QStackedWidget* m_body;
    QWidget* m_main = nullptr;
    QWidget* m_salary = nullptr;  // the salary section's scroll area
    QAbstractButton* m_tabs[2] = {nullptr, nullptr};
};

}  // namespace kavsar::orders
