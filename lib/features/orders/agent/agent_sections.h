#pragma once

// The two panels of the sales agent's home.

#include "features/orders/agent/agent_figures.h"

#include <QWidget>

class QLabel;

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::orders {

// The main panel: a greeting, the attendance switch, today's sales with their sum and average
// receipt, and the agent's orders counted by status.
class AsosiySection : public QWidget {
    Q_OBJECT

public:
    AsosiySection(ApiClient& client, const Tr& tr, const AgentFigures& figures, const QString& username,
                  QWidget* parent = nullptr);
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
