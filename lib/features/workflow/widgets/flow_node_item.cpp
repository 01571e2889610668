#include "features/workflow/widgets/flow_node_item.h"

#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/widgets/workflow_canvas.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace kavsar::workflow {

namespace {

QRectF nodeRect() {
    const QSizeF size = FlowChart::kNodeSize;
    return QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
}

}  // namespace

FlowNodeItem::FlowNodeItem(WorkflowCanvas& canvas, QString id) : m_canvas(canvas), m_id(std::move(id)) {
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setCursor(Qt::OpenHandCursor);
}

QList<QPointF> FlowNodeItem::handles() {
    const QRectF box = nodeRect();
    return {QPointF(0, box.top()), QPointF(box.right(), 0), QPointF(0, box.bottom()), QPointF(box.left(), 0)};
}

// Every node has the same bounds, so a new text or look is only a repaint, never a change of
// geometry for the scene's index.
void FlowNodeItem::show(const FlowNode& node, bool selected) {
    m_node = node;
    m_selected = selected;
    if (pos() != node.centre)
        setPos(node.centre);
    update();
}

QRectF FlowNodeItem::boundingRect() const {
    const double margin = kHandleRadius + 4;
    return nodeRect().adjusted(-margin, -margin, margin, margin);
}

void FlowNodeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = nodeRect();
    if (m_selected) {
        painter->setPen(QPen(QColor::fromRgba(0xFFFFA000), 2, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(-5, -5, 5, 5), 12, 12);
    }
    painter->setPen(QPen(m_node.border, m_node.borderWidth));
    painter->setBrush(m_node.background);
    painter->drawRoundedRect(box, 8, 8);
    QFont font = painter->font();
    font.setBold(m_node.bold);
    painter->setFont(font);
    painter->setPen(m_node.textColor);
    const QRectF textBox = box.adjusted(8, 4, -8, -4);
    painter->drawText(
        textBox, Qt::AlignCenter | Qt::TextWordWrap,
        painter->fontMetrics().elidedText(m_node.text, Qt::ElideRight, static_cast<int>(textBox.width() * 2)));
    painter->setPen(QPen(m_node.border, 1.5));
    painter->setBrush(Qt::white);
    for (const QPointF& handle : handles())
        painter->drawEllipse(handle, kHandleRadius, kHandleRadius);
}

QVariant FlowNodeItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemPositionChange) {
        // The canvas ends at its edges: a node's centre stays on it.
        QPointF centre = value.toPointF();
        centre.setX(std::clamp(centre.x(), 0.0, FlowChart::kWidth));
        centre.setY(std::clamp(centre.y(), 0.0, FlowChart::kHeight));
        return centre;
    }
    if (change == ItemPositionHasChanged)
        m_canvas.nodeDragged();
    return QGraphicsItem::itemChange(change, value);
}

void FlowNodeItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_connecting = false;
    for (const QPointF& handle : handles()) {
        if (QLineF(handle, event->pos()).length() <= kHandleRadius + 3) {
            m_connecting = true;
            m_handle = handle;
        }
    }
    m_canvas.provider().onElementPressed(m_id);
    if (!m_connecting)
        QGraphicsItem::mousePressEvent(event);
}

void FlowNodeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (m_connecting) {
        m_canvas.connectionDrawn(mapToScene(m_handle), event->scenePos());
        return;
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void FlowNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (m_connecting) {
        m_connecting = false;
        m_canvas.connectionDropped(m_id, event->scenePos());
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
    // The provider learns the new place once, when the node is let go.
    m_canvas.provider().moveNode(m_id, pos());
}

}  // namespace kavsar::workflow
