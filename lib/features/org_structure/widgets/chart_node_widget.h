#pragma once

// The card of one role on the organisation chart: a raised rounded card with a border in the
// node colour, a circle with the name's first letter and the name under it. Cards are drawn
// by the chart's canvas, so a chart of thousands of roles stays one item of the scene.

#include "features/org_structure/models/chart_item.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace kavsar::org_structure {

class ChartNodeWidget {
public:
    enum class DragState { none, dragged, underDragged };

    static QColor nodeColour(const ChartItem& item);
    static QColor tint(DragState state);
    // `scale` is how many device pixels one chart unit takes: a card too small to read is
    // drawn as a plain coloured box. `name` is the role's name as shown.
    static void paint(QPainter& painter, const QRectF& box, const ChartItem& item, const QString& name,
                      qreal cornerRadius, DragState state, qreal scale);
};

}  // namespace kavsar::org_structure
