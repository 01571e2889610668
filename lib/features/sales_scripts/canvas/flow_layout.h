#pragma once

// The geometry of a script drawn as a flow chart: where each card stands, the bounds the
// view fits, and the arrows from a reply's step to its next step. Pure functions, so the
// canvas, its tests and its benchmark share them.

#include "features/sales_scripts/models/sales_script_models.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>

namespace kavsar::sales_scripts {

inline constexpr double kCardWidth = 300;
inline constexpr double kCardBoundsHeight = 220;
inline constexpr double kArrowAnchorY = 80;
inline constexpr double kPlaneMargin = 44;
inline constexpr double kMinZoom = 0.28;
inline constexpr double kMaxZoom = 1.8;
inline constexpr double kPanOverscroll = 480;

struct FlowBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const FlowBounds&) const = default;
};

struct FlowArrow {
    QPointF start;
    QPointF end;
    qsizetype from = -1;  // indexes of the reply's step and of its next step
    qsizetype to = -1;
};

// Steps at 0 on an axis take the grid on that axis, then the whole set is pulled towards the
// origin until its least edges lie at the margin (never pushed away from it).
QList<SalesScriptStepDto> withFallbackPositions(const QList<SalesScriptStepDto>& steps);
FlowBounds boundsFor(const QList<SalesScriptStepDto>& steps);
QSizeF planeSize(const FlowBounds& bounds, const QSizeF& viewport);
// Changes whenever an id, the order or a position changes.
QString fitSignature(const QList<SalesScriptStepDto>& steps);
// Scale and translation that centre the bounds in the viewport, never enlarging past 1;
// none for an empty viewport.
std::optional<QTransform> fitTransform(const FlowBounds& bounds, const QSizeF& viewport);
// One arrow per reply whose next step is among the steps (steps without id are no target).
QList<FlowArrow> arrowsFor(const QList<SalesScriptStepDto>& steps);
// Only the arrows that leave or reach one of the steps at `touching` (indexes).
QList<FlowArrow> arrowsTouching(const QList<SalesScriptStepDto>& steps, const QSet<qsizetype>& touching);
// The curve and its head, as stroked.
QPainterPath arrowPath(const FlowArrow& arrow);

}  // namespace kavsar::sales_scripts
