#pragma once

// One status on the canvas, its position the node's centre: pressed it is selected, dragged
// it moves (the provider learns the place when it is let go), and a drag from one of its
// four side handles draws a connection.

#include "features/workflow/models/flow_chart.h"

#include <QGraphicsItem>

namespace kavsar::workflow {

class WorkflowCanvas;

class FlowNodeItem : public QGraphicsItem {
public:
    static constexpr double kHandleRadius = 6;

    FlowNodeItem(WorkflowCanvas& canvas, QString id);

    const QString& id() const { return m_id; }
    const FlowNode& node() const { return m_node; }
    bool selected() const { return m_selected; }
    // Takes the node's look and place from the provider.
    void show(const FlowNode& node, bool selected);
    // The four handles, in item coordinates: top, right, bottom, left.
    static QList<QPointF> handles();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    WorkflowCanvas& m_canvas;
    QString m_id;
    FlowNode m_node;
    bool m_selected = false;
    bool m_connecting = false;
    QPointF m_handle;
};

}  // namespace kavsar::workflow
