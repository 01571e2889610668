#pragma once

// The graph the workflow designer draws: nodes in the order they were added, each with its
// outgoing connections in the order they were made. Positions are node centres in canvas
// units; the canvas is 5000 × 5000 and every node 160 × 60.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace kavsar::workflow {

struct FlowConnection {
    QString targetId;

    bool operator==(const FlowConnection&) const = default;
};

struct FlowNode {
    QString id;
    QPointF centre;
    QString text;
    QColor background = Qt::white;
    QColor border = QColor(0xFF2196F3);
    double borderWidth = 3;
    QColor textColor = Qt::black;
    bool bold = false;
    QList<FlowConnection> connections;

    bool operator==(const FlowNode&) const = default;
};

class FlowChart {
public:
    static constexpr double kWidth = 5000;
    static constexpr double kHeight = 5000;
    static constexpr QSizeF kNodeSize{160, 60};

    const QList<FlowNode>& nodes() const { return m_nodes; }
    bool isEmpty() const { return m_nodes.isEmpty(); }
    const FlowNode* node(const QString& id) const;
    FlowNode* node(const QString& id);

    void addNode(FlowNode node) { m_nodes.append(std::move(node)); }
    // The node and every connection that leads to it.
    void removeNode(const QString& id);
    void clear() { m_nodes.clear(); }
    // At most one connection per ordered pair: a repeated one replaces the old and goes to
    // the end of the source's list. False, and nothing made, when either end is missing.
    bool connect(const QString& fromId, const QString& toId);
    bool moveNode(const QString& id, const QPointF& centre);

private:
    QList<FlowNode> m_nodes;
};

}  // namespace kavsar::workflow
