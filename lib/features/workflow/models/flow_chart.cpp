#include "features/workflow/models/flow_chart.h"

namespace kavsar::workflow {

const FlowNode* FlowChart::node(const QString& id) const {
    for (const FlowNode& node : m_nodes) {
        if (node.id == id)
            return &node;
    }
    return nullptr;
}

FlowNode* FlowChart::node(const QString& id) {
    for (FlowNode& node : m_nodes) {
        if (node.id == id)
            return &node;
    }
    return nullptr;
}

void FlowChart::removeNode(const QString& id) {
    m_nodes.removeIf([&id](const FlowNode& node) { return node.id == id; });
    for (FlowNode& node : m_nodes)
        node.connections.removeIf([&id](const FlowConnection& connection) { return connection.targetId == id; });
}

bool FlowChart::connect(const QString& fromId, const QString& toId) {
    FlowNode* source = node(fromId);
    if (!source || !node(toId))
        return false;
    source->connections.removeIf([&toId](const FlowConnection& connection) { return connection.targetId == toId; });
    source->connections.append(FlowConnection{toId});
    return true;
}

bool FlowChart::moveNode(const QString& id, const QPointF& centre) {
    FlowNode* moved = node(id);
    if (!moved || moved->centre == centre)
        return false;
    moved->centre = centre;
    return true;
}

}  // namespace kavsar::workflow
