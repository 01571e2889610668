#pragma once

// The flow-chart canvas of the designer: the provider's nodes and connections on a
// 5000 × 5000 scene. A node is pressed to select it and dragged to move it; a drag from
// one of its four side handles onto another node draws a connection; a press on the empty
// canvas clears the selection and a drag there pans; the wheel with Ctrl zooms.

#include <QGraphicsView>
#include <QHash>
#include <QString>

class QGraphicsPathItem;
class QGraphicsLineItem;

namespace kavsar::workflow {

class WorkflowProvider;
class FlowNodeItem;

class WorkflowCanvas : public QGraphicsView {
    Q_OBJECT

public:
    explicit WorkflowCanvas(WorkflowProvider& provider, QWidget* parent = nullptr);
    ~WorkflowCanvas() override;

    WorkflowProvider& provider() { return m_provider; }
    // The node item of a status, for tests and the drop of a palette entry.
    FlowNodeItem* nodeItem(const QString& id) const { return m_items.value(id); }
    qsizetype edgeCount() const { return m_edges.size(); }
    // Scrolls to the top-left of the drawn workflow (the canvas's corner when it is empty).
    void showWorkflow();

    // Called by the node items while the user moves one or draws from one.
    void nodeDragged();
    void connectionDrawn(const QPointF& from, const QPointF& to);
    void connectionDropped(const QString& fromId, const QPointF& at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void sync();
    void drawEdges();

    WorkflowProvider& m_provider;
    QHash<QString, FlowNodeItem*> m_items;
    QList<QGraphicsPathItem*> m_edges;
    QGraphicsLineItem* m_drawing = nullptr;
    bool m_syncing = false;
};

}  // namespace kavsar::workflow
