#include "features/workflow/widgets/workflow_canvas.h"

#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/widgets/flow_node_item.h"

#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace kavsar::workflow {

namespace {

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 2.5;
const QColor kArrowColor = QColor::fromRgba(0xFF2196F3);

// From the source's lower-left corner to the target's middle-right, bending outwards so
// that arrows in both directions between two nodes stay apart. The head stops outside the
// target's handle, which would hide it.
QPainterPath arrowPath(const QPointF& sourceCentre, const QPointF& targetCentre) {
    const QSizeF size = FlowChart::kNodeSize;
    const QPointF start = sourceCentre + QPointF(-size.width() / 2, size.height() / 2);
    const QPointF end = targetCentre + QPointF(size.width() / 2 + FlowNodeItem::kHandleRadius + 1, 0);
    QPainterPath path(start);
    const double bend = std::max(60.0, QLineF(start, end).length() / 3);
    path.cubicTo(start + QPointF(-bend, bend / 2), end + QPointF(bend, 0), end);
    // The head, along the curve's last direction (from its second control point).
    const QLineF direction(end + QPointF(bend, 0), end);
    QLineF wing = QLineF::fromPolar(12, direction.angle() + 150).translated(end);
    path.moveTo(end);
    path.lineTo(wing.p2());
    wing = QLineF::fromPolar(12, direction.angle() - 150).translated(end);
    path.moveTo(end);
    path.lineTo(wing.p2());
    return path;
}

}  // namespace

WorkflowCanvas::WorkflowCanvas(WorkflowProvider& provider, QWidget* parent)
    : QGraphicsView(parent), m_provider(provider) {
    setObjectName(QStringLiteral("workflowCanvas"));
    auto* scene = new QGraphicsScene(0, 0, FlowChart::kWidth, FlowChart::kHeight, this);
    scene->setBackgroundBrush(QColor::fromRgba(0xFFF7F9FC));
    setScene(scene);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(&m_provider, &WorkflowProvider::changed, this, &WorkflowCanvas::sync);
    sync();
}

WorkflowCanvas::~WorkflowCanvas() = default;

void WorkflowCanvas::sync() {
    m_syncing = true;
    const FlowChart& canvas = m_provider.canvas();
    for (auto item = m_items.begin(); item != m_items.end();) {
        if (canvas.node(item.key())) {
            ++item;
            continue;
        }
        delete item.value();
        item = m_items.erase(item);
    }
    for (const FlowNode& node : canvas.nodes()) {
        FlowNodeItem* item = m_items.value(node.id);
        if (!item) {
            item = new FlowNodeItem(*this, node.id);
            scene()->addItem(item);
            m_items.insert(node.id, item);
        }
        item->show(node, m_provider.selectedNodeId() == node.id);
    }
    m_syncing = false;
    drawEdges();
}

void WorkflowCanvas::drawEdges() {
    qDeleteAll(m_edges);
    m_edges.clear();
    for (const FlowNode& node : m_provider.canvas().nodes()) {
        const FlowNodeItem* source = m_items.value(node.id);
        for (const FlowConnection& connection : node.connections) {
            const FlowNodeItem* target = m_items.value(connection.targetId);
            if (!source || !target)
                continue;
            auto* edge = scene()->addPath(arrowPath(source->pos(), target->pos()), QPen(kArrowColor, 2));
            edge->setZValue(-1);
            m_edges.append(edge);
        }
    }
}

void WorkflowCanvas::showWorkflow() {
    QRectF drawn;
    for (const FlowNodeItem* item : std::as_const(m_items))
        drawn |= item->sceneBoundingRect();
    const QPointF corner = drawn.isNull() ? QPointF() : drawn.topLeft() - QPointF(40, 40);
    horizontalScrollBar()->setValue(static_cast<int>(mapFromScene(corner).x()) + horizontalScrollBar()->value());
    verticalScrollBar()->setValue(static_cast<int>(mapFromScene(corner).y()) + verticalScrollBar()->value());
}

void WorkflowCanvas::nodeDragged() {
    if (!m_syncing)
        drawEdges();
}

void WorkflowCanvas::connectionDrawn(const QPointF& from, const QPointF& to) {
    if (!m_drawing) {
        m_drawing = scene()->addLine(QLineF(from, to), QPen(kArrowColor, 2, Qt::DashLine));
        m_drawing->setZValue(2);
    }
    m_drawing->setLine(QLineF(from, to));
}

void WorkflowCanvas::connectionDropped(const QString& fromId, const QPointF& at) {
    delete m_drawing;
    m_drawing = nullptr;
    for (QGraphicsItem* item : scene()->items(at)) {
        if (auto* node = dynamic_cast<FlowNodeItem*>(item)) {
            m_provider.connectNodes(fromId, node->id());
            return;
        }
    }
}

void WorkflowCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !itemAt(event->position().toPoint()))
        m_provider.clearSelection();
    QGraphicsView::mousePressEvent(event);
}

void WorkflowCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const double step = std::pow(1.0015, event->angleDelta().y());
    const double zoom = std::clamp(transform().m11() * step, kMinZoom, kMaxZoom);
    setTransform(QTransform::fromScale(zoom, zoom));
    event->accept();
}

}  // namespace kavsar::workflow
