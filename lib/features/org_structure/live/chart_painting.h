#pragma once

// Drawing the chart's connectors and cards, for the view and for the exports alike.

#include "features/org_structure/live/chart_layout.h"

#include <QColor>
#include <QPainterPath>
#include <QString>

#include <functional>

class QPainter;

namespace kavsar::org_structure {

struct ChartPicture {
    const ChartItems& items;
    const ChartLayout& layout;
    const ChartLayoutOptions& options;
    const ChartConfig& config;
    QColor lineColour;
    int dragged = -1;
    int underDragged = -1;
    // The connectors made once for many paints; made afresh when null.
    const QPainterPath* connectors = nullptr;
    // The name a card shows for a role's name; the name itself when null.
    std::function<QString(const QString&)> shownName{};
};

// The elbow connectors from every parent to its children, with bends rounded by `radius`.
QPainterPath connectorPath(const ChartLayout& layout, ChartOrientation orientation, qreal levelSpacing, qreal radius);

// Draws what lies in `exposed` (chart units); `scale` is device pixels per chart unit.
void paintChart(QPainter& painter, const ChartPicture& picture, const QRectF& exposed, qreal scale);

}  // namespace kavsar::org_structure
