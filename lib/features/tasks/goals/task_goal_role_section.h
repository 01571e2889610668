#pragma once

#include "core/page_fwd.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/tasks/goals/task_goal_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace kavsar::tasks {

// The task's role (trader, agent or delivery; at most one), the numeric goals of that role and,
// for traders and agents, the product plans. Reports the whole goal map after every change.
class TaskGoalRoleSection : public QWidget {
    Q_OBJECT

public:
    enum class Role { trader, agent, delivery };

    TaskGoalRoleSection(ApiClient& client, const Tr& tr, counter::CameraScannerFactory cameras,
                        QWidget* parent = nullptr);

    // Later searches look in this branch; plans chosen under another are kept.
    void setBranchId(std::optional<QString> branchId) { m_branchId = std::move(branchId); }
    // Used when the page's branch changes: the plans were of the old branch's products.
    void clearPlans();
    const TaskGoalMap& goal() const { return m_goal; }

Q_SIGNALS:
    void goalChanged(const TaskGoalMap& goal);

private:
    void toggleExclusive(Role role);
    void clearAll();
    void updateGoal();
    void render();
    QCoro::Task<void> openProductPlanDialog();
    void openSummary();

    ApiClient& m_client;
    const Tr& m_tr;
    counter::CameraScannerFactory m_cameras;
    std::optional<QString> m_branchId;
    TaskGoalMap m_goal;
    std::array<QPushButton*, 3> m_roles{};
    // Sales count, sales amount, customer count, delivery count, visit count.
    std::array<QLineEdit*, 5> m_inputs{};
    std::array<QLabel*, 5> m_labels{};
    QPushButton* m_addPlan;
    QPushButton* m_summary;
};

// A whole number as people type it: none for empty text, words and fractions.
std::optional<qint64> readWholeNumber(const QString& text);

}  // namespace kavsar::tasks
