#pragma once

// One branch's order workflow held as a graph: every status a node of the canvas, every
// allowed move a connection. The designer edits it and derives the order numbers before a
// save; the order screens load the branch's statuses into an instance of their own and read
// them sorted by order number. Every change is announced by `changed`.

#include "core/records/workflow/workflow_models.h"
#include "features/workflow/models/flow_chart.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::workflow {

class WorkflowProvider : public QObject {
    Q_OBJECT

public:
    // Milliseconds since 1970-01-01 UTC; new statuses take their temporary id from it.
    using Clock = std::function<qint64()>;

    explicit WorkflowProvider(QObject* parent = nullptr);
    explicit WorkflowProvider(Clock now, QObject* parent = nullptr);

    const FlowChart& canvas() const { return m_canvas; }
    const QList<StepStatusModel>& statuses() const { return m_statuses; }
    const QList<WorkflowRoleOption>& roles() const { return m_roles; }
    const QList<WorkflowUserOption>& users() const { return m_users; }
    const std::optional<QString>& selectedNodeId() const { return m_selectedNodeId; }
    // The first status with the selected id; none without a selection.
    const StepStatusModel* selectedNode() const;
    // The first status with `id`, to be changed in place; `notify` announces the change.
    StepStatusModel* status(const QString& id);
    const StepStatusModel* status(const QString& id) const;

    // Replaces the workflow with the designer's load: statuses placed at their positions,
    // the transitions drawn as connections (those whose ends are missing are not).
    void setInitialData(QList<StepStatusModel> statuses, const QList<StepTransitionModel>& transitions);
    // Replaces the statuses without connections, for the order screens, sorted by order number.
    void setInitialNodes(QList<StepStatusModel> statuses);
    // The roles and users the panel offers (the designer offers fixed groups of actions of its
    // own, not the server's action types).
    void setConfigOptions(QList<WorkflowRoleOption> roles, QList<WorkflowUserOption> users);

    // A new status centred at `position`; the first one is the start. Returns its id.
    QString addNode(const QString& name, const QPointF& position);
    void onElementPressed(const QString& nodeId);
    void clearSelection();
    void moveNode(const QString& nodeId, const QPointF& centre);
    // A connection the user drew; none from a node to itself. False when none was made.
    bool connectNodes(const QString& fromId, const QString& toId);

    void updateNodeName(const QString& statusId, const QString& name);
    // True makes this status the only start; false changes nothing, so the start can only
    // be moved to another status.
    void setStartNode(const QString& statusId, bool value);
    // Appends or removes the action. Attaching "CREATE_TRADE" takes it from every other
    // status; returns how many lost it.
    int setAction(const QString& statusId, WorkflowActionType action, bool enabled);
    // Moves the action at `from` into the gap before `to` (both over the list before the move).
    void moveAction(const QString& statusId, int from, int to);
    static bool hasCreateTrade(const StepStatusModel& status) {
        return status.hasAction(WorkflowActionType::CREATE_TRADE);
    }
    // Removes the selected status with its node and its connections.
    void deleteSelected();
    // Node centres into the statuses, then order numbers 1, 2, 3 ... in depth-first
    // pre-order from the start along each node's connections in the order they were made.
    // Statuses the walk does not reach keep their numbers.
    void recalculateOrder();

    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    QString temporaryId();
    void placeNode(const StepStatusModel& status, const QPointF& centre);
    void syncNodeVisual(const StepStatusModel& status);

    Clock m_now;
    qint64 m_lastTemporary = 0;
    FlowChart m_canvas;
    QList<StepStatusModel> m_statuses;
    std::optional<QString> m_selectedNodeId;
    QList<WorkflowRoleOption> m_roles;
    QList<WorkflowUserOption> m_users;
};

}  // namespace kavsar::workflow
