#include "features/workflow/bloc/workflow_provider.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace kavsar::workflow {

WorkflowProvider::WorkflowProvider(QObject* parent)
    : WorkflowProvider([] { return QDateTime::currentMSecsSinceEpoch(); }, parent) {}

WorkflowProvider::WorkflowProvider(Clock now, QObject* parent) : QObject(parent), m_now(std::move(now)) {}

const StepStatusModel* WorkflowProvider::selectedNode() const {
    return m_selectedNodeId ? status(*m_selectedNodeId) : nullptr;
}

StepStatusModel* WorkflowProvider::status(const QString& id) {
    for (StepStatusModel& status : m_statuses) {
        if (status.id == id)
            return &status;
    }
    return nullptr;
}

const StepStatusModel* WorkflowProvider::status(const QString& id) const {
    return const_cast<WorkflowProvider*>(this)->status(id);
}

void WorkflowProvider::placeNode(const StepStatusModel& status, const QPointF& centre) {
    FlowNode node;
    node.id = status.id;
    node.centre = centre;
    node.text = status.name;
    m_canvas.addNode(std::move(node));
    syncNodeVisual(status);
}

void WorkflowProvider::syncNodeVisual(const StepStatusModel& status) {
    FlowNode* node = m_canvas.node(status.id);
    if (!node)
        return;
    const FlowNode plain;
    if (hasCreateTrade(status)) {
        node->text = QStringLiteral("✓ ") + status.name;
        node->background = QColor::fromRgba(0xFFDFF5E3);
        node->border = QColor::fromRgba(0xFF2E8B57);
        node->borderWidth = 4;
        node->textColor = QColor::fromRgba(0xFF176B35);
        node->bold = true;
    } else {
        node->text = status.name;
        node->background = plain.background;
        node->border = plain.border;
        node->borderWidth = plain.borderWidth;
        node->textColor = plain.textColor;
        node->bold = plain.bold;
    }
}

void WorkflowProvider::setInitialData(QList<StepStatusModel> statuses, const QList<StepTransitionModel>& transitions) {
    m_statuses = std::move(statuses);
    m_canvas.clear();
    m_selectedNodeId.reset();
    for (const StepStatusModel& status : m_statuses)
        placeNode(status, QPointF(status.x, status.y));
    for (const StepTransitionModel& transition : transitions) {
        if (transition.toNodeId.isEmpty())
            continue;
        m_canvas.connect(transition.fromNodeId, transition.toNodeId);
    }
    notify();
}

void WorkflowProvider::setInitialNodes(QList<StepStatusModel> statuses) {
    m_statuses = std::move(statuses);
    m_canvas.clear();
    m_selectedNodeId.reset();
    for (const StepStatusModel& status : m_statuses) {
        const double x = status.x == 0 ? static_cast<double>(status.orderNumber) * 200 + 50 : status.x;
        const double y = status.y == 0 ? 150 : status.y;
        placeNode(status, QPointF(x, y));
    }
    std::stable_sort(m_statuses.begin(), m_statuses.end(),
                     [](const StepStatusModel& a, const StepStatusModel& b) { return a.orderNumber < b.orderNumber; });
    notify();
}

void WorkflowProvider::setConfigOptions(QList<WorkflowRoleOption> roles, QList<WorkflowUserOption> users) {
    m_roles = std::move(roles);
    m_users = std::move(users);
    notify();
}

QString WorkflowProvider::temporaryId() {
    // Two statuses added within one millisecond, or one whose number a loaded status already
    // carries, would share an id, and the save would join them into one.
    qint64 number = std::max(m_now(), m_lastTemporary + 1);
    while (status(QString::fromLatin1(StepStatusModel::kTemporaryIdPrefix) + QString::number(number)))
        ++number;
    m_lastTemporary = number;
    return QString::fromLatin1(StepStatusModel::kTemporaryIdPrefix) + QString::number(number);
}

QString WorkflowProvider::addNode(const QString& name, const QPointF& position) {
    StepStatusModel added;
    added.id = temporaryId();
    added.name = name;
    added.orderNumber = m_statuses.size() + 1;
    added.start = m_statuses.isEmpty();
    added.x = position.x();
    added.y = position.y();
    m_statuses.append(added);
    placeNode(added, position);
    notify();
    return added.id;
}

void WorkflowProvider::onElementPressed(const QString& nodeId) {
    if (m_selectedNodeId == nodeId)
        return;
    m_selectedNodeId = nodeId;
    notify();
}

void WorkflowProvider::clearSelection() {
    if (!m_selectedNodeId)
        return;
    m_selectedNodeId.reset();
    notify();
}

void WorkflowProvider::moveNode(const QString& nodeId, const QPointF& centre) {
    if (m_canvas.moveNode(nodeId, centre))
        notify();
}

bool WorkflowProvider::connectNodes(const QString& fromId, const QString& toId) {
    if (fromId == toId || !m_canvas.connect(fromId, toId))
        return false;
    notify();
    return true;
}

void WorkflowProvider::updateNodeName(const QString& statusId, const QString& name) {
    StepStatusModel* renamed = status(statusId);
    if (!renamed)
        return;
    renamed->name = name;
    syncNodeVisual(*renamed);
    notify();
}

void WorkflowProvider::setStartNode(const QString& statusId, bool value) {
    if (!value)
        return;
    for (StepStatusModel& status : m_statuses)
        status.start = status.id == statusId;
    notify();
}

int WorkflowProvider::setAction(const QString& statusId, WorkflowActionType action, bool enabled) {
    StepStatusModel* target = status(statusId);
    if (!target)
        return 0;
    int taken = 0;
    if (enabled && action == WorkflowActionType::CREATE_TRADE) {
        for (StepStatusModel& other : m_statuses) {
            if (other.id == statusId || !hasCreateTrade(other))
                continue;
            other.actions.removeOne(WorkflowActionType::CREATE_TRADE);
            syncNodeVisual(other);
            ++taken;
        }
    }
    if (enabled) {
        if (!target->actions.contains(action))
            target->actions.append(action);
    } else {
        target->actions.removeOne(action);
    }
    syncNodeVisual(*target);
    notify();
    return taken;
}

void WorkflowProvider::moveAction(const QString& statusId, int from, int to) {
    StepStatusModel* target = status(statusId);
    if (!target || from < 0 || from >= target->actions.size() || to < 0 || to > target->actions.size())
        return;
    const WorkflowActionType moved = target->actions.takeAt(from);
    target->actions.insert(from < to ? to - 1 : to, moved);
    notify();
}

void WorkflowProvider::deleteSelected() {
    if (!m_selectedNodeId)
        return;
    const QString id = *m_selectedNodeId;
    m_canvas.removeNode(id);
    m_statuses.removeIf([&id](const StepStatusModel& status) { return status.id == id; });
    m_selectedNodeId.reset();
    notify();
}

void WorkflowProvider::recalculateOrder() {
    if (m_canvas.isEmpty())
        return;
    for (const FlowNode& node : m_canvas.nodes()) {
        if (StepStatusModel* placed = status(node.id)) {
            placed->x = node.centre.x();
            placed->y = node.centre.y();
        }
    }
    const auto start = std::find_if(m_statuses.cbegin(), m_statuses.cend(),
                                    [](const StepStatusModel& status) { return status.start; });
    const FlowNode* startNode = start != m_statuses.cend() ? m_canvas.node(start->id) : &m_canvas.nodes().first();
    if (startNode) {
        qint64 counter = 1;
        QSet<QString> visited;
        // Depth first with an explicit stack, so a long chain of statuses cannot exhaust the
        // call stack; a node's connections are pushed in reverse to be followed in order.
        QList<const FlowNode*> pending{startNode};
        while (!pending.isEmpty()) {
            const FlowNode* node = pending.takeLast();
            if (visited.contains(node->id))
                continue;
            visited.insert(node->id);
            if (StepStatusModel* numbered = status(node->id))
                numbered->orderNumber = counter++;
            for (auto connection = node->connections.crbegin(); connection != node->connections.crend(); ++connection) {
                if (const FlowNode* target = m_canvas.node(connection->targetId))
                    pending.append(target);
            }
        }
    }
    notify();
}

}  // namespace kavsar::workflow
