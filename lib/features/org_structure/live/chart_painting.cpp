#include "features/org_structure/live/chart_painting.h"

#include "features/org_structure/widgets/chart_node_widget.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kavsar::org_structure {

namespace {

// From `from` along the depth axis to `bend`, across to the child's line, then on to `to`.
void addElbow(QPainterPath& path, QPointF from, QPointF to, qreal bend, bool down, qreal radius) {
    const qreal across = down ? to.x() - from.x() : to.y() - from.y();
    path.moveTo(from);
    if (std::abs(across) < 0.5) {
        path.lineTo(to);
        return;
    }
    const qreal r = std::min({radius, std::abs(across) / 2, std::abs(bend - (down ? from.y() : from.x())),
                              std::abs((down ? to.y() : to.x()) - bend)});
    const qreal sign = across > 0 ? 1 : -1;
    if (down) {
        path.lineTo(from.x(), bend - r);
        path.quadTo(from.x(), bend, from.x() + sign * r, bend);
        path.lineTo(to.x() - sign * r, bend);
        path.quadTo(to.x(), bend, to.x(), bend + r);
    } else {
        path.lineTo(bend - r, from.y());
        path.quadTo(bend, from.y(), bend, from.y() + sign * r);
        path.lineTo(bend, to.y() - sign * r);
        path.quadTo(bend, to.y(), bend + r, to.y());
    }
    path.lineTo(to);
}

}  // namespace

QPainterPath connectorPath(const ChartLayout& layout, ChartOrientation orientation, qreal levelSpacing, qreal radius) {
    QPainterPath path;
    const bool down = orientation == ChartOrientation::topToBottom;
    for (const ChartEdge& edge : layout.edges) {
        const QRectF& parent = layout.boxes[edge.parent];
        const QRectF& child = layout.boxes[edge.child];
        if (down) {
            const QPointF from(parent.center().x(), parent.bottom());
            const QPointF to(child.center().x(), child.top());
            addElbow(path, from, to, to.y() - levelSpacing / 2, true, radius);
        } else {
            const QPointF from(parent.right(), parent.center().y());
            const QPointF to(child.left(), child.center().y());
            addElbow(path, from, to, to.x() - levelSpacing / 2, false, radius);
        }
    }
    return path;
}

void paintChart(QPainter& painter, const ChartPicture& picture, const QRectF& exposed, qreal scale) {
    const ChartLayout& layout = picture.layout;
    QPen pen = picture.config.getLinePaint(picture.lineColour);
    if (pen.widthF() * scale < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (picture.connectors)
        painter.drawPath(*picture.connectors);
    else
        painter.drawPath(connectorPath(layout, picture.options.orientation, picture.options.levelSpacing,
                                       picture.config.cornerRadius));
    const QRectF visible = exposed.adjusted(-4, -4, 4, 8);
    for (qsizetype i = 0; i < layout.boxes.size(); ++i) {
        const QRectF& box = layout.boxes[i];
        if (box.isEmpty() || !visible.intersects(box))
            continue;
        using State = ChartNodeWidget::DragState;
        const State state = i == picture.dragged        ? State::dragged
                            : i == picture.underDragged ? State::underDragged
                                                        : State::none;
        const ChartItem& item = picture.items[i];
        ChartNodeWidget::paint(painter, box, item, picture.shownName ? picture.shownName(item.name) : item.name,
                               picture.config.cornerRadius, state, scale);
    }
}

}  // namespace kavsar::org_structure
