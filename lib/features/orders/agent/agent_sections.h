#pragma once

// The two panels of the sales agent's home.

#include "features/orders/agent/agent_figures.h"
#include "shell/frame/menu_action_runner.h"
#include "shell/menus/service/menu_category.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::orders {

// The signed-in user's menu of the main window, as the home's work zone: a busy ring until
// the menu is read (and when it cannot be), then its groups on one card.
class DashboardGridMenu : public QWidget {
    Q_OBJECT

public:
    DashboardGridMenu(ApiClient& client, const Tr& tr, MenuActionRunner runAction, QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();
    void render();

    ApiClient& m_client;
    const Tr& m_tr;
    MenuActionRunner m_runAction;
    QVBoxLayout* m_column;
    QList<MenuCategory> m_menu;  // titles as the menu gives them, translated when drawn
    bool m_loaded = false;
};

// The main panel: a greeting, the attendance switch, today's sales with their sum and average
// receipt, the agent's orders counted by status, and the work zone's menu.
class AsosiySection : public QWidget {
    Q_OBJECT

public:
    AsosiySection(ApiClient& client, const Tr& tr, const AgentFigures& figures, const QString& username,
                  MenuActionRunner runAction, QWidget* parent = nullptr);
};

// The agent's own salary, as the session keeps it for the signed-in user.
class OylikSection : public QWidget {
    Q_OBJECT

public:
    OylikSection(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    qint64 salary() const { return m_salary; }

private:
    void showSalary();
    QCoro::Task<void> loadSalary();

    ApiClient& m_client;
    const Tr& m_tr;
    QLabel* m_value;
    qint64 m_salary = 0;
};

}  // namespace kavsar::orders
