#pragma once

#include "features/orders/agent/agent_figures.h"
#include "shell/frame/menu_action_runner.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::orders {

// The sales agent's start page: today's figures and the work zone's menu on the main tab, the
// agent's salary on the second. The figures are read once, when the page is made; switching
// tabs keeps them. It opens no notification connection of its own. `runAction` carries out a
// menu entry as the main frame does (unset: the router the page is shown in).
class AgentDashboardPage : public QWidget {
    Q_OBJECT

public:
    AgentDashboardPage(QString username, ApiClient& client, const Tr& tr, MenuActionRunner runAction = {},
                       QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    int selectedTab() const { return m_selectedTab; }
    const AgentFigures& figures() const { return m_figures; }
    void selectTab(int tab);

Q_SIGNALS:
    void figuresLoaded();

private:
    QCoro::Task<void> loadFigures();
    void showBody();
    QAbstractButton* tabButton(int tab, const QString& icon, const QString& key);

    QString m_username;
    ApiClient& m_client;
    const Tr& m_tr;
    MenuActionRunner m_runAction;
    bool m_loading = true;
    int m_selectedTab = 0;
    AgentFigures m_figures;
    QStackedWidget* m_body;
    QWidget* m_main = nullptr;
    QWidget* m_salary = nullptr;
    QAbstractButton* m_tabs[2] = {nullptr, nullptr};
};

}  // namespace kavsar::orders
